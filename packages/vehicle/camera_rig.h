#pragma once
// The chase camera rig on the main camera: it follows the player's truck in one of three
// modes, 0 the cab view, 1 the orbit (the game's orbit camera when one is on this object),
// 2 the look-at view from high behind the cab, and tells the truck whether the camera is
// inside the cab.
#include "engine/core/component.h"
#include "packages/vehicle/camera_modes.h"

namespace vehicle {

class CameraRig : public engine::Component {
public:
    static constexpr int Attached = 0, Orbit = 1, LookAt = 2;

    engine::Handle<engine::GameObject> target;  // the truck; found when empty
    int startMode = Orbit;
    engine::Vector3 targetOffset{0, 1.5f, 0};  // the point looked at, above the truck's origin
    float distance = 12;                        // chase distance of the plain orbit
    // The driver's eyes in the cab's frame (the truck's Chassis cab, else the truck): left
    // of the middle, above and behind the steering wheel, so the road shows over it.
    engine::Vector3 cabOffset{-0.55f, 0.6f, 0.25f};
    float cabPitch = 5;                            // degrees the cab view looks down
    engine::Vector3 lookAtOffset{0, 8.5f, -11};    // the look-at camera, behind the truck
    float lookAhead = 18;                          // metres ahead of the truck it looks at

    int cameraMode() const { return mode_; }
    int modeCount() const { return 3; }
    // Advances to the next mode, after the last back to the first; returns the new mode.
    int NextMode();
    void SetMode(int mode);
    // Puts the active mode back to its start (after the truck was replaced).
    void ResetCamera();
    // The orbit mode: the game's orbit camera when one was found or set, else the rig's own.
    CameraMode* mouseOrbit() const;
    void setOrbitMode(CameraMode* mode);
    CameraMode* activeMode() const;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void begin();
    void findTarget();

    int mode_ = Orbit;
    bool begun_ = false;
    CabCamera cab_;
    ChaseCamera chase_;
    LookAtCamera lookAt_;
    CameraMode* orbit_ = nullptr;               // the game's orbit mode, when installed
    engine::Handle<engine::Component> orbitOwner_;  // its component, to notice it is gone
};

}  // namespace vehicle
