// The gearbox of the vehicle controller: the timed gear change and the automatic shifts.
#include <algorithm>

#include "packages/vehicle/car_controller.h"

namespace vehicle {

namespace {
constexpr float shiftUpShare = 0.88f;    // of the governed speed
constexpr float shiftDownShare = 0.5f;
constexpr float settleTime = 1.0f;       // seconds between automatic shifts
}  // namespace

engine::Routine CarController::ChangeGear(int gear) {
    // The routine may be owned by another component and outlive this one.
    engine::Handle<CarController> self(this);
    changingGear = true;
    play(shiftSound.get());
    co_await engine::WaitForSeconds(gearShiftingDelay);
    if (!self) co_return;
    if (gear < 0) {
        currentGear = 0;
        direction = -1;
    } else {
        currentGear = std::clamp(gear, 0, std::max(totalGears() - 1, 0));
        direction = 1;
    }
    changingGear = false;
}

void CarController::ShiftTo(int gear) {
    if (gearChange_) StopCoroutine(gearChange_);
    sinceShift_ = 0;
    gearChange_ = StartCoroutine(ChangeGear(gear));
}

void CarController::automaticShift(float throttle) {
    if (!automaticGear || changingGear || direction < 0 || !engineRunning || totalGears() < 2) return;
    if (speed < 5 && currentGear > 0) {
        ShiftTo(0);  // stopping: first gear for the next start
        return;
    }
    if (sinceShift_ < settleTime) return;
    if (engineRPM > shiftUpShare * maxEngineRPM && currentGear < totalGears() - 1 && throttle > 0.05f)
        ShiftTo(currentGear + 1);
    else if (engineRPM < shiftDownShare * maxEngineRPM && currentGear > 0)
        ShiftTo(currentGear - 1);
}

}  // namespace vehicle
