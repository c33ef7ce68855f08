#pragma once
// The truck's vehicle controller: engine, gearbox, brakes and steering over the truck's
// wheels, driven by the inputs that the controls (or the AI) set every frame. It sits on
// the truck's root beside its Rigidbody; its wheels are the Wheel components linked to it,
// which include a hitched trailer's wheels for braking.
#include <functional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"
#include "packages/vehicle/fuel_consumption.h"

namespace vehicle {

class Trailer;
class Wheel;

class CarController : public engine::Component {
public:
    // Engine
    float maxEngineTorque = 2400;  // N·m at the peak of the curve
    float minEngineRPM = 600;      // idle
    float maxEngineRPM = 2200;     // governor
    bool engineRunning = false;
    bool fuelInput = true;  // without fuel the engine stops and will not start

    // Gearbox: gear index 0.. in the chosen direction (1 forward, -1 reverse).
    std::vector<float> gearRatios{6.5f, 4.8f, 3.6f, 2.7f, 2.0f, 1.45f, 1.0f};
    // Share of the engine's torque let through in the lowest gears (first, second, ...; the
    // rest get all of it; reverse as first), as a truck's gearbox control does: in full,
    // a loaded rig pulls away so hard that its trailer lifts the tractor's front wheels.
    std::vector<float> lowGearTorque{0.5f, 0.7f, 0.9f};
    float reverseRatio = 6.5f;
    float finalDrive = 3.4f;
    float gearShiftingDelay = 0.4f;  // seconds the clutch is open for a change
    bool automaticGear = true;       // forward gears change by themselves
    // The direction is chosen by the selector; otherwise braking at a standstill engages
    // reverse and the brake pedal drives backwards, as on a keyboard.
    bool semiAutomaticGear = false;
    int currentGear = 0;
    int direction = 1;
    bool changingGear = false;

    // Chassis
    float maxSpeed = 90;         // km/h, forward: a truck's limiter
    float maxReverseSpeed = 20;  // km/h
    float maxBrakeTorque = 9000;      // N·m per wheel
    float maxHandbrakeTorque = 9000;  // N·m per handbrake wheel
    // Road wheel lock, degrees: at a standstill and at 100 km/h. Between and beyond, the lock
    // falls with the square of the speed, so a full turn of the wheel asks for about the same
    // sideways pull at any speed and a held key does not throw the rig over at speed.
    float steerAngle = 35;
    float highSpeedSteerAngle = 0.8f;
    float steeringSpeed = 70;         // degrees per second the road wheels turn
    float lock() const;               // the lock at the present speed, degrees
    float dragArea = 6;               // air drag coefficient times frontal area, m²
    float antiRoll = 1;               // anti-roll bars, as a share of an axle's spring (anti_roll.h)

    // Driving inputs, set by the controls or the AI every frame: 0..1, steering -1..1.
    float throttleInput = 0;
    float brakeInput = 0;
    float steerInput = 0;
    float handbrakeInput = 0;
    bool canControl = true;     // the player drives this vehicle
    bool AIController = false;  // an AI driver sets the inputs

    // Cockpit state kept for the game.
    bool lowBeamHeadLightsOn = false;
    bool highBeamHeadLightsOn = false;
    bool cruiseControl = false;
    bool cameraInside = false;  // the camera is in the cab

    // Sounds; by default the truck's "Sounds/Engine", "Sounds/GearShift" and
    // "Sounds/EngineStart". The engine hum follows the revolutions and the throttle.
    engine::Handle<engine::AudioSource> engineSound, shiftSound, startSound;
    float idlePitch = 0.7f, governedPitch = 2.0f;

    // Fuel tuning (see fuel_consumption.h) and this frame's consumption figure.
    float consumptionSpeed = 130;
    float consumptionAtConstantSpeed = 4.3f;
    float secondsPer100Km = 2769;
    float fuelConsumption = 0;

    // Read-outs: speed over the ground in km/h, engine revolutions per minute.
    float speed = 0;
    float engineRPM = 0;

    int totalGears() const { return static_cast<int>(gearRatios.size()); }
    // The trailer coupled to this truck now, if any.
    Trailer* towedTrailer() const;
    // Starts a stopped engine (silently when rewarded) or stops a running one.
    void KillOrStartEngine(bool isRewarded = false);
    void StartEngine(bool isRewarded = false);
    void KillEngine();
    // Marks the change, waits the shift delay, then sets gear and direction; gear -1 is
    // reverse (index 0 backwards).
    engine::Routine ChangeGear(int gear);
    // Stops a running change and starts a new one on this controller.
    void ShiftTo(int gear);

    // Told whenever a vehicle controller is enabled (the dashboard adopts the truck).
    static int AddEnabledListener(std::function<void(CarController*)> listener);
    static void RemoveEnabledListener(int id);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    friend class Wheel;
    friend class Trailer;
    void attach(Wheel* w);
    void detach(Wheel* w);
    void readKeyboard(float dt);
    void automaticShift(float throttle);
    void drive(engine::Rigidbody& rb, float dt);
    void applyTorques(const std::vector<Wheel*>& own, const std::vector<Wheel*>& towed, float gas, float brake,
                      float handbrake, bool running);
    float gearRatio() const;
    void updateSounds();
    static void play(engine::AudioSource* source);

    std::vector<engine::Handle<Wheel>> wheels_;
    engine::Handle<Trailer> hitchedTrailer_;  // set by a trailer coupled to this truck
    engine::Coroutine gearChange_;
    float sinceShift_ = 0;
    float roadSteer_ = 0;  // degrees the road wheels are turned
    float supportedMass_ = 0;
};

}  // namespace vehicle
