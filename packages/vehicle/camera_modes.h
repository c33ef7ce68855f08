#pragma once
// The rig's own camera modes: the cab view from the driver's seat, a plain chase orbit
// (replaced by the game's orbit camera when it sits on the rig's object) and a look-at
// camera high behind the truck that watches the road ahead of it. Each shows the road ahead.
#include "packages/vehicle/camera_mode.h"

namespace vehicle {

class CabCamera : public CameraMode {
public:
    void Initialize(CameraRig* rig) override;
    void UpdateCamera(engine::Transform* camera, engine::Transform* target, engine::Vector3 offset, float z) override;

private:
    CameraRig* rig_ = nullptr;
    const engine::Transform* cabOf_ = nullptr;  // the truck the cab was looked up for
    engine::Handle<engine::Transform> cab_;
};

class ChaseCamera : public CameraMode {
public:
    void Initialize(CameraRig* rig) override;
    void Reset() override;
    void UpdateCamera(engine::Transform* camera, engine::Transform* target, engine::Vector3 offset, float z) override;

private:
    float yaw_ = 0;
    bool placed_ = false;
};

class LookAtCamera : public CameraMode {
public:
    void Initialize(CameraRig* rig) override;
    void Reset() override;
    void UpdateCamera(engine::Transform* camera, engine::Transform* target, engine::Vector3 offset, float z) override;

private:
    CameraRig* rig_ = nullptr;
    float yaw_ = 0;
    bool placed_ = false;
};

}  // namespace vehicle
