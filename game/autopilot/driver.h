#pragma once
// The driving half of the autopilot: one frame at a time it follows a path forwards (pure
// pursuit, the pace of the bends ahead, slower in cities, a following distance to the car
// ahead in its lane) or backs the truck's coupling along a line, on the cockpit's wheel and
// pedals. It notices when the truck makes no headway though it means to move.
#include <string>

#include "game/autopilot/cockpit_hands.h"
#include "game/autopilot/path.h"
#include "game/autopilot/steering.h"

namespace game::autopilot {

class Driver {
public:
    CockpitHands hands;

    // Takes up a new line to follow from the place on it nearest the truck.
    void follow(Path path);
    const Path& path() const { return path_; }
    float progress() const { return progress_; }
    float left() const { return path_.length() - progress_; }

    // One frame forwards along the path; true once the truck stands at its end.
    bool driveForward(float cruise = 80);
    // One frame backing the coupling along the path at walking pace; true at its end.
    bool driveBackward(float pace = 5);
    void stand() { hands.stand(); }

    // Seconds of game time the truck has made no headway while meaning to move; waiting
    // behind a car does not count.
    float stuckFor() const { return stuck_; }
    void clearStuck() { stuck_ = 0; }

    // What the driver is doing, for the developer overlay.
    engine::Vector3 aim() const { return aim_; }
    float wantedSpeed() const { return wanted_; }
    float gapAhead() const { return gap_; }
    float passBy() const { return passBy_; }

private:
    bool measure();
    // Round a car by a side (1 right, -1 left, 0 the side away from it), back onto the line.
    void detour(engine::Vector3 car, float side = 0);
    bool backOff(engine::Vector3 rear);
    void watchHeadway(float wanted, float speed, bool blocked);
    Path path_;
    float progress_ = 0;
    float wheelbase_ = 4, rearAxle_ = -1.5f, front_ = 4.5f;
    const void* measured_ = nullptr;  // the truck the figures above belong to
    float stuck_ = 0;
    engine::Vector3 aim_;
    float wanted_ = 0, gap_ = 1e9f, passBy_ = 0, waited_ = 0, queued_ = 0;
    bool backing_ = false;
    float backedFor_ = 0;
    engine::Vector3 backingFrom_, around_, lastBackOff_{1e9f, 0, 1e9f};
    int againHere_ = 0;
};

}  // namespace game::autopilot
