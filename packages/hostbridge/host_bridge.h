#pragma once
// The bridge between the game and the host application: the game calls a named method of
// the host's current activity; the host sends engine messages (object name, method name,
// string argument) to a scene object, delivered at the start of the next frame on the main
// thread. Each runtime has its own bridge.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "packages/hostbridge/host_application.h"

namespace hostbridge {

// A host call that could not be made: no host application, or no such method. It is not
// caught by the bridge; it reaches the caller.
class HostCallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HostBridge : public engine::Subsystem {
public:
    HostBridge();
    ~HostBridge() override;
    static HostBridge& Instance();

    // Calls a method of the host's current activity. Only the game's host methods are
    // accepted; any other name is refused with a logged error. Throws HostCallError.
    void CallActivityMethod(const std::string& method);

    // The host's way into the engine: calls the method, with the argument, on every
    // component of the active scene object of that name that registered it.
    void SendMessage(const std::string& objectName, const std::string& method, const std::string& argument);

    // The host behind the bridge. By default the desktop host answers while the game runs
    // as Android and there is none on other platforms; UseHost(nullptr) removes it.
    void UseHost(std::unique_ptr<HostApplication> host);
    HostApplication* host();

    void beginFrame() override;

private:
    struct Message {
        std::string object, method, argument;
    };
    void Deliver(const Message& m);

    std::unique_ptr<HostApplication> host_;
    bool hostChosen_ = false;
    std::vector<Message> messages_;
};

}  // namespace hostbridge
