#pragma once
// A host platform that records the names of the methods the game calls on it, in order.
#include <memory>
#include <string>
#include <vector>

#include "packages/hostbridge/host_application.h"
#include "packages/hostbridge/host_bridge.h"

namespace testing_support {

class RecordingHost : public hostbridge::HostApplication {
public:
    explicit RecordingHost(std::vector<std::string>& calls) : calls_(calls) {}
    void Call(const std::string& method) override { calls_.push_back(method); }

private:
    std::vector<std::string>& calls_;
};

// From here on the bridge talks to a host that writes its calls into calls.
inline void RecordHostCalls(std::vector<std::string>& calls) {
    hostbridge::HostBridge::Instance().UseHost(std::make_unique<RecordingHost>(calls));
}

}  // namespace testing_support
