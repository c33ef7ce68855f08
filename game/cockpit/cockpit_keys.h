#pragma once
// The keys of the cockpit that no visible on-screen control carries, on "UI/Controls": the
// hazard lights (their button sits folded away), the D/R selector in automatic (gear down
// selects R, gear up D), and brake-to-reverse: pressed at a standstill, the brake key puts
// the truck into reverse, where it drives backward and the throttle key brakes; the
// throttle key pressed at a standstill in reverse goes forward again.
#include "engine/core/component.h"

namespace game {

class DashboardButtons;
class RCC_MobileButtons;

class CockpitKeys : public engine::Component {
public:
    float standstill = 2;  // km/h below which the truck counts as stopped

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    void reverseByKeys(DashboardButtons& db, RCC_MobileButtons& controls);
    bool turning_ = false;      // a turn-round asked for and under way
    bool wantReverse_ = false;
};

}  // namespace game
