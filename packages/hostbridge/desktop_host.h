#pragma once
// The desktop's host application: it answers the game's host methods with the in-game
// video, the advert card and the service pages, and reports a watched video back to the
// game's receiver object. Like a channel's advert service it decides itself how often an
// advert shows: the game asks on every menu opening, the host shows one every few minutes.
#include <optional>

#include "packages/hostbridge/host_application.h"

namespace hostbridge {

class DesktopHost final : public HostApplication {
public:
    // Real time between two adverts of one form (the game clock may stand still meanwhile).
    static constexpr double kAdvertSpacingSeconds = 180;

    void Call(const std::string& method) override;

private:
    // Whether an advert may show now; if so, notes the time.
    bool advertDue(std::optional<double>& lastShown, const std::string& method);

    std::optional<double> lastInterstitial_, lastPanel_;
};

}  // namespace hostbridge
