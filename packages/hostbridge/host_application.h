#pragma once
// The host application that embeds the game: its current activity answers methods called
// by name, without arguments.
#include <string>

namespace hostbridge {

class HostApplication {
public:
    virtual ~HostApplication() = default;
    // Throws HostCallError when the activity has no such method.
    virtual void Call(const std::string& method) = 0;
};

}  // namespace hostbridge
