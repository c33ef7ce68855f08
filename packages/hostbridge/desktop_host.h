#pragma once
// The desktop's host application: it answers the game's host methods with the in-game
// video, the advert card and the service pages, and reports a watched video back to the
// game's receiver object.
#include "packages/hostbridge/host_application.h"

namespace hostbridge {

class DesktopHost final : public HostApplication {
public:
    void Call(const std::string& method) override;
};

}  // namespace hostbridge
