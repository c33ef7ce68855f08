/*
 * Runs a truck on two clocks. Update reads the editor keyboard, stops an engine that has no fuel
 * and refreshes the consumption figure and sounds, while FixedUpdate calls drive, which turns the
 * inputs into motor torque, brake torque and steering on the wheel colliders. Inside drive the
 * order matters: speed and the list of live wheels come first, then pedals and engine revolutions,
 * then the torques that depend on them, and the automatic shift last. The wheels come from
 * wheels_, which attach fills and drive prunes before use.
 */
#include "packages/vehicle/car_controller.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/core/registry.h"
#include "engine/time/time.h"
#include "packages/vehicle/anti_roll.h"
#include "packages/vehicle/keyboard_input.h"
#include "packages/vehicle/settings.h"
#include "packages/vehicle/suspension.h"
#include "packages/vehicle/trailer.h"
#include "packages/vehicle/wheel.h"

namespace vehicle {

using engine::Mathf::Clamp01;

namespace {

constexpr float airDensity = 1.2f;        // kg/m³
constexpr float drivelineEfficiency = 0.92f;
constexpr float tractionShare = 0.85f;     // of the grip a driven wheel may use
constexpr float brakeGripShare = 0.9f;     // brakes stop short of locking the wheels
constexpr float engineBrakeShare = 0.06f;  // of peak torque, closed throttle

struct Listener {
    int id;
    std::function<void(CarController*)> call;
};
// Built on the first call, so a listener can register before this file's own statics would have
// been set up.
std::vector<Listener>& listeners() {
    static std::vector<Listener> list;
    return list;
}

// Share of peak torque by engine speed: a diesel that pulls hardest low in its range.
float torqueCurve(float rpm, float idle, float governor) {
    float x = (rpm - idle) / std::max(governor - idle, 1.0f);
    if (x <= 0) return 0.7f;
    if (x < 0.25f) return 0.7f + 0.3f * x / 0.25f;
    if (x < 0.5f) return 1.0f;
    if (x < 1.0f) return 1.0f - 0.28f * (x - 0.5f) / 0.5f;
    return 0.0f;
}

// The largest torque a wheel can pass to the road with the given share of its grip.
float gripTorque(const engine::WheelCollider& w, float share) {
    engine::WheelHit hit;
    // A wheel in the air has no grip, so callers that cap by this value give it no torque.
    if (!w.GetGroundHit(hit)) return 0;
    return share * w.friction * hit.force * w.radius;
}

}  // namespace

int CarController::AddEnabledListener(std::function<void(CarController*)> listener) {
    static int nextId = 1;
    listeners().push_back({nextId, std::move(listener)});
    return nextId++;
}

void CarController::RemoveEnabledListener(int id) {
    // Ids are not reused, so removing one twice or passing an unknown one changes nothing.
    std::erase_if(listeners(), [id](const Listener& l) { return l.id == id; });
}

void CarController::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("maxEngineTorque", maxEngineTorque);
    v("minEngineRPM", minEngineRPM);
    v("maxEngineRPM", maxEngineRPM);
    v("engineRunning", engineRunning);
    v("fuelInput", fuelInput);
    v("gearRatios", gearRatios);
    v("lowGearTorque", lowGearTorque);
    v("reverseRatio", reverseRatio);
    v("finalDrive", finalDrive);
    v("gearShiftingDelay", gearShiftingDelay);
    v("automaticGear", automaticGear);
    v("semiAutomaticGear", semiAutomaticGear);
    v("maxSpeed", maxSpeed);
    v("maxReverseSpeed", maxReverseSpeed);
    v("maxBrakeTorque", maxBrakeTorque);
    v("maxHandbrakeTorque", maxHandbrakeTorque);
    v("steerAngle", steerAngle);
    v("highSpeedSteerAngle", highSpeedSteerAngle);
    v("steeringSpeed", steeringSpeed);
    v("dragArea", dragArea);
    v("antiRoll", antiRoll);
    v("canControl", canControl);
    v("AIController", AIController);
    v("consumptionSpeed", consumptionSpeed);
    v("consumptionAtConstantSpeed", consumptionAtConstantSpeed);
    v("secondsPer100Km", secondsPer100Km);
    v("engineSound", engineSound);
    v("shiftSound", shiftSound);
    v("startSound", startSound);
    v("idlePitch", idlePitch);
    v("governedPitch", governedPitch);
}

void CarController::OnEnable() {
    // Its own wheels, whichever of the two woke first.
    for (Wheel* w : GetComponentsInChildren<Wheel>(true))
        if (!w->carController() && !w->trailer()) w->SetVehicle(this);
    auto list = listeners();  // a listener may add or remove listeners
    // A listener may destroy this controller; the handle then turns empty and the remaining calls
    // are skipped.
    engine::Handle<CarController> self(this);
    for (auto& l : list)
        if (self) l.call(this);
}

void CarController::attach(Wheel* w) {
    for (auto& h : wheels_)
        if (h.get() == w) return;
    wheels_.emplace_back(w);
}

void CarController::detach(Wheel* w) {
    // Handles of destroyed wheels go out in the same pass.
    std::erase_if(wheels_, [w](const engine::Handle<Wheel>& h) { return !h || h.get() == w; });
}

void CarController::KillOrStartEngine(bool isRewarded) {
    if (engineRunning) KillEngine();
    else StartEngine(isRewarded);
}

void CarController::StartEngine(bool isRewarded) {
    if (!fuelInput) return;  // it turns over but will not fire
    engineRunning = true;
    if (!isRewarded) play(startSound.get());  // after a video it is simply running again
}

// engineRPM is left alone here; drive lets it run down to zero over the next steps.
void CarController::KillEngine() { engineRunning = false; }

void CarController::Update() {
    float dt = engine::Time::deltaTime();
    if (engine::Application::platform() == engine::RuntimePlatform::Editor &&
        Settings::current().controllerType == ControllerType::Keyboard && canControl && !AIController)
        readKeyboard(dt);
    // Comes before updateSounds, so the hum stops in the same frame as the fuel.
    if (engineRunning && !fuelInput) KillEngine();
    fuelConsumption = CurrentConsumption(speed, engineRPM, Clamp01(throttleInput),
                                         {consumptionSpeed, consumptionAtConstantSpeed, secondsPer100Km});
    updateSounds();
}

void CarController::readKeyboard(float dt) {
    auto ramp = [dt](float value, bool held, float up, float down) {
        return engine::Mathf::MoveTowards(value, held ? 1.0f : 0.0f, (held ? up : down) * dt);
    };
    // The throttle takes half a second to reach full and a quarter of a second to fall back.
    throttleInput = ramp(throttleInput, DriveKeyHeld(DriveKey::Throttle), 2.0f, 4.0f);
    brakeInput = ramp(brakeInput, DriveKeyHeld(DriveKey::Brake), 3.0f, 5.0f);
    handbrakeInput = DriveKeyHeld(DriveKey::Handbrake) ? 1.0f : 0.0f;
    // Both steering keys together cancel out and centre the wheel, at the faster return rate.
    float wanted = (DriveKeyHeld(DriveKey::Right) ? 1.0f : 0.0f) - (DriveKeyHeld(DriveKey::Left) ? 1.0f : 0.0f);
    float rate = wanted == 0 ? 4.0f : 2.5f;
    steerInput = engine::Mathf::MoveTowards(steerInput, wanted, rate * dt);
}

void CarController::FixedUpdate() {
    engine::Rigidbody* rb = GetComponent<engine::Rigidbody>();
    if (!rb) return;
    drive(*rb, engine::Time::deltaTime());
}

Trailer* CarController::towedTrailer() const {
    Trailer* t = hitchedTrailer_.get();
    // The link has to hold from both ends: a trailer that no longer names this truck does not
    // count as towed.
    return t && t->hitchedTruck() == this ? t : nullptr;
}

float CarController::lock() const {
    if (!(highSpeedSteerAngle > 0) || highSpeedSteerAngle >= steerAngle) return steerAngle;  // one lock throughout
    // steerAngle / (1 + (v / v0)²), through highSpeedSteerAngle at 100 km/h.
    float falls = (steerAngle / highSpeedSteerAngle - 1.0f) * (speed / 100.0f) * (speed / 100.0f);
    return steerAngle / (1.0f + falls);
}

float CarController::gearRatio() const {
    if (direction < 0) return reverseRatio;
    // Without this return the clamp below would get an upper bound of -1, under its lower one.
    if (gearRatios.empty()) return 1;
    return gearRatios[static_cast<std::size_t>(std::clamp(currentGear, 0, totalGears() - 1))];
}

void CarController::drive(engine::Rigidbody& rb, float dt) {
    using engine::Vector3;
    Vector3 up = transform()->up();
    Vector3 ground = rb.velocity - up * Vector3::Dot(rb.velocity, up);  // the wheels' upward jolt left out
    // A magnitude has no sign, so reversing at 10 km/h also reads 10; direction tells the two
    // apart.
    speed = ground.magnitude() * 3.6f;
    sinceShift_ += dt;

    std::vector<Wheel*> own, towed;
    // Must precede the loop, which uses each pointer without testing it.
    std::erase_if(wheels_, [](const engine::Handle<Wheel>& h) { return !h; });
    for (auto& h : wheels_) {
        Wheel* w = h.get();
        if (!w->collider() || !w->isActiveAndEnabled()) continue;
        // Wheels on this body are driven, steered and braked; those of a connected trailer are
        // only braked. The rest are left untouched.
        if (w->collider()->attachedRigidbody() == &rb) own.push_back(w);
        else if (w->trailer() && w->trailer()->connected) towed.push_back(w);
    }

    Trailer* trailer = towedTrailer();
    bool towing = trailer != nullptr;
    float hitchLoad = towing ? trailer->hitchLoad() : 0.0f;
    // supportedMass_ starts at zero, so the first step tunes the springs; later only a change of
    // more than 1 kg does, such as coupling a trailer.
    if (std::fabs(rb.mass + hitchLoad - supportedMass_) > 1.0f) {
        supportedMass_ = rb.mass + hitchLoad;
        // The trailer's nose rests on the fifth wheel, where its coupling is.
        float hitchZ = towing ? transform()->InverseTransformPoint(
                                    trailer->GetComponent<engine::ConfigurableJoint>()->worldConnectedAnchor()).z
                              : 0.0f;
        // The mean of both positions weighted by mass: 8000 kg at z 1 and 6000 kg at z -1 put the
        // centre at about 0.14.
        float centre = (rb.mass * rb.centerOfMass.z + hitchLoad * hitchZ) / supportedMass_;
        std::vector<engine::WheelCollider*> springs;
        std::vector<float> z;
        for (Wheel* w : own) {
            springs.push_back(w->collider());
            z.push_back(transform()->InverseTransformPoint(w->transform()->position()).z);
        }
        TuneSuspension(springs, z, supportedMass_, centre);
    }
    {
        std::vector<engine::WheelCollider*> bars;
        for (Wheel* w : own) bars.push_back(w->collider());
        ApplyAntiRoll(rb, bars, antiRoll);
    }

    float gas = Clamp01(throttleInput), brake = Clamp01(brakeInput), hand = Clamp01(handbrakeInput);
    if (!semiAutomaticGear && !changingGear && speed < 3) {
        // Keyboard style: hold the brake at a standstill for reverse, the throttle to go on.
        if (direction > 0 && brake > 0.5f && gas < 0.05f) ShiftTo(-1);
        else if (direction < 0 && gas > 0.5f && brake < 0.05f) ShiftTo(0);
    }
    // Follows the reverse check above, which compares the pedals as pressed. From here on gas
    // means drive in either direction.
    if (!semiAutomaticGear && direction < 0) std::swap(gas, brake);
    float limit = direction > 0 ? maxSpeed : maxReverseSpeed;
    // At a limit of 90, full throttle is halved at 88.5 km/h and gone at 90, where engine braking
    // can set in.
    gas *= Clamp01((limit - speed) / 3.0f);  // the governor eases off near the limit

    bool running = engineRunning && fuelInput;
    float ratio = gearRatio() * finalDrive;
    float wheelRpm = 0;
    int counted = 0;
    // Only powered wheels on the ground count, so one spinning in the air does not push up the
    // revolutions.
    for (Wheel* w : own)
        if (w->power && w->collider()->isGrounded()) {
            wheelRpm += std::fabs(w->collider()->rpm());
            ++counted;
        }
    if (counted) wheelRpm /= static_cast<float>(counted);
    float target = 0;
    if (running) {
        // Below the clutch's bite the engine runs free of the wheels.
        target = std::max(wheelRpm * ratio, minEngineRPM + gas * 600.0f);
        if (changingGear) target = std::max(minEngineRPM, wheelRpm * ratio * 0.8f);
    }
    // Closes a fifth of the gap per step at 0.02 s while running. The cap at 1 keeps a long step
    // from overshooting.
    engineRPM += (target - engineRPM) * std::min(1.0f, (running ? 10.0f : 2.0f) * dt);

    applyTorques(own, towed, gas, brake, hand, running);

    float wanted = std::clamp(steerInput, -1.0f, 1.0f) * lock();
    roadSteer_ = engine::Mathf::MoveTowards(roadSteer_, wanted, steeringSpeed * dt);
    for (Wheel* w : own) w->collider()->steerAngle = w->steer ? roadSteer_ : 0.0f;

    float v = ground.magnitude();
    // Drag grows with the square of the speed: at 25 m/s and 6 m² it is 2250 N against the motion.
    if (v > 0.3f) rb.AddForce(ground * (-0.5f * airDensity * dragArea * v));
    if (gas > 0 && rb.IsSleeping()) rb.WakeUp();
    // Takes the governed gas, so the truck does not shift up once the speed limit has cut the
    // throttle.
    automaticShift(gas);
}

void CarController::applyTorques(const std::vector<Wheel*>& own, const std::vector<Wheel*>& towed, float gas,
                                 float brake, float hand, bool running) {
    float ratio = gearRatio() * finalDrive;
    int powered = 0, handbraked = 0;
    for (Wheel* w : own) {
        if (w->power) ++powered;
        if (w->handbrake) ++handbraked;
    }
    float wheelTorque = 0;
    // Reverse shares the first gear's torque limit. Gears past the end of lowGearTorque get the
    // full torque.
    std::size_t gear = direction < 0 ? 0 : static_cast<std::size_t>(std::max(currentGear, 0));
    float passed = gear < lowGearTorque.size() ? std::clamp(lowGearTorque[gear], 0.0f, 1.0f) : 1.0f;
    if (running && !changingGear && gas > 0 && engineRPM < maxEngineRPM && powered)
        wheelTorque = maxEngineTorque * passed * torqueCurve(engineRPM, minEngineRPM, maxEngineRPM) * gas * ratio *
                      drivelineEfficiency * static_cast<float>(direction) / static_cast<float>(powered);
    bool parked = !running && speed < 2;  // a driver leaves a stopped truck on its parking brake
    bool engineBraking = running && !changingGear && gas < 0.05f && speed > 5 && powered;
    auto serviceBrake = [&](const engine::WheelCollider& w) {
        float t = brake * maxBrakeTorque;
        // Above 5 km/h the brake is held under the wheel's grip; below that the full torque
        // applies, so the truck can come to rest and stay there.
        return speed > 5 ? std::min(t, gripTorque(w, brakeGripShare)) : t;
    };
    for (Wheel* w : own) {
        engine::WheelCollider& c = *w->collider();
        float drive = w->power ? wheelTorque : 0.0f;
        // Clamped on both sides because the torque is negative in reverse.
        c.motorTorque = std::clamp(drive, -gripTorque(c, tractionShare), gripTorque(c, tractionShare));
        float b = serviceBrake(c);
        if (w->handbrake) b += hand * maxHandbrakeTorque;
        // If no wheel has a handbrake, all of the truck's own wheels hold it. The max avoids
        // adding to a brake that is already on.
        if (parked && (w->handbrake || handbraked == 0)) b = std::max(b, maxHandbrakeTorque);
        if (engineBraking && w->power)
            b += engineBrakeShare * maxEngineTorque * ratio / static_cast<float>(powered);
        c.brakeTorque = b;
    }
    for (Wheel* w : towed) {
        engine::WheelCollider& c = *w->collider();
        c.motorTorque = 0;
        c.steerAngle = 0;
        c.brakeTorque = serviceBrake(c);
    }
}

LH_REGISTER_COMPONENT(CarController, t) {
    t.method("KillOrStartEngine", &CarController::KillOrStartEngine);
}

}  // namespace vehicle
