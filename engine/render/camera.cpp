/*
 * Turns a camera's placement and lens fields into matrices, and converts points between the world
 * and the screen. WorldToScreenPoint and ScreenToWorldPoint size the view at the point's depth by
 * the same formula, so for points in front of the camera one undoes the other. Both read the
 * picture's size, so a target texture changes pixel range and aspect together. No matrix is kept
 * between calls.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"

namespace engine {

Camera* Camera::main() {
    // With several matches the order of the tagged objects decides, then the order of components
    // on the object.
    for (GameObject* g : Scene::FindGameObjectsWithTag("MainCamera"))
        for (Camera* c : g->GetComponents<Camera>())
            if (c->enabled()) return c;
    return nullptr;
}

int Camera::takeRenderRequests() {
    // Reading also resets the count: after three calls of Render() the first take returns 3 and
    // the next 0.
    int n = renderRequests_;
    renderRequests_ = 0;
    return n;
}

void Camera::SetReplacementShader(Shader* replacement, const std::string& tag) {
    replacementShader_ = replacement;
    replacementTag_ = tag;
}

void Camera::ResetReplacementShader() {
    replacementShader_.reset();
    replacementTag_.clear();
}

void Camera::SendPreRender() const {
    // Size and element are asked for afresh at each step, so a method that adds components leaves
    // no stale iterator here.
    for (std::size_t i = 0; i < gameObject()->components().size(); ++i)
        InvokeMethod(*gameObject()->components()[i], "OnPreRender");
}

void Camera::SendPostRender() const {
    for (std::size_t i = 0; i < gameObject()->components().size(); ++i)
        InvokeMethod(*gameObject()->components()[i], "OnPostRender");
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height : Screen::height(); }

float Camera::aspect() const {
    int h = pixelHeight();
    // A picture without height counts as square, which avoids dividing by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Placement without scale: a scaled camera object does not distort the view.
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
    float h = orthographicSize, w = h * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 p = worldToCameraMatrix().MultiplyPoint3x4(world);
    // Half the view's height at the point's depth: 60 degrees at depth 10 gives tan(30) * 10,
    // about 5.77. At depth 0 a perspective view has no extent, so the checks below put the point
    // mid-screen.
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * p.z;
    float halfW = halfH * aspect();
    float nx = std::fabs(halfW) > 1e-12f ? p.x / halfW : 0.0f;
    float ny = std::fabs(halfH) > 1e-12f ? p.y / halfH : 0.0f;
    return {(nx + 1) * 0.5f * static_cast<float>(pixelWidth()), (ny + 1) * 0.5f * static_cast<float>(pixelHeight()), p.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    // Pixels become -1..1 across the picture: x 1440 of 1920 gives 0.5.
    float nx = screen.x / static_cast<float>(pixelWidth()) * 2 - 1;
    float ny = screen.y / static_cast<float>(pixelHeight()) * 2 - 1;
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * screen.z;
    Vector3 local{nx * halfH * aspect(), ny * halfH, screen.z};
    return transform()->position() + transform()->rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Vector3 near = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // Orthographic rays run parallel from the near plane; perspective rays all start at the
    // camera.
    if (orthographic) return Ray(near, transform()->forward());
    return Ray(transform()->position(), near - transform()->position());
}

void Camera::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("clearFlags", clearFlags);
    v("backgroundColor", backgroundColor);
    v("cullingMask", cullingMask);
    v("depth", depth);
    v("targetTexture", targetTexture);
}

LH_REGISTER_COMPONENT(Camera, t) {}

}  // namespace engine
