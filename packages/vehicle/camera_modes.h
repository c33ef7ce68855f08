#pragma once
// The rig's own camera modes: the cab view, a plain chase orbit (replaced by the game's
// orbit camera when it sits on the rig's object) and a roadside camera that watches the
// truck go by.
#include "packages/vehicle/camera_mode.h"

namespace vehicle {

class CabCamera : public CameraMode {
public:
    void Initialize(CameraRig* rig) override;
    void UpdateCamera(engine::Transform* camera, engine::Transform* target, engine::Vector3 offset, float z) override;

private:
    CameraRig* rig_ = nullptr;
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

class RoadsideCamera : public CameraMode {
public:
    void Reset() override;
    void UpdateCamera(engine::Transform* camera, engine::Transform* target, engine::Vector3 offset, float z) override;

private:
    engine::Vector3 spot_;
    bool placed_ = false;
};

}  // namespace vehicle
