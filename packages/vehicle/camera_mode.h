#pragma once
// One way of placing the chase camera. The camera rig calls the five operations in this
// order over a mode's life: Initialize when the mode starts, Enable, Reset when the rig is
// told to reset, UpdateCamera every frame while the mode is active, Disable when it ends.
// A component on the rig's object that derives from this becomes the rig's orbit mode.
#include "engine/core/transform.h"

namespace vehicle {

class CameraRig;

class CameraMode {
public:
    virtual ~CameraMode() = default;
    virtual void Initialize(CameraRig* /*rig*/) {}
    virtual void Enable() {}
    virtual void Reset() {}
    // camera: the rig's transform; target: the truck; targetOffset and z: the rig's aim
    // point above the target and its chase distance, for modes that want them.
    virtual void UpdateCamera(engine::Transform* /*camera*/, engine::Transform* /*target*/,
                              engine::Vector3 /*targetOffset*/, float /*z*/) {}
    virtual void Disable() {}
};

}  // namespace vehicle
