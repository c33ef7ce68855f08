/*
 * Fills the pose and lens half of a camera view; clear mode, background and detail height keep
 * their defaults.
 */
#include "frontend/render/scene_frame.h"

namespace frontend {

CameraView cameraView(engine::Vector3 position, engine::Quaternion rotation, float fieldOfView, float aspect,
                      float nearClip, float farClip) {
    CameraView v;
    // Unit scale keeps the view a pure rotation and shift, so distances stay in world units.
    v.view = engine::Matrix4x4::TRS(position, rotation, engine::Vector3::one()).inverse();
    v.projection = engine::Matrix4x4::Perspective(fieldOfView, aspect, nearClip, farClip);
    v.position = position;
    v.forward = rotation * engine::Vector3::forward();
    return v;
}

}  // namespace frontend
