/*
 * Runs one camera mode at a time and passes it the target each frame. Enabling the rig begins the
 * mode and disabling ends it, while a change of mode ends the old one before the new one begins.
 * The flag begun_ records that a mode was started and guards each Disable. The orbit mode may come
 * from another component, with the built-in chase camera as fallback.
 */
#include "packages/vehicle/camera_rig.h"

#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "packages/vehicle/car_controller.h"

namespace vehicle {

void CameraRig::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("target", target);
    v("startMode", startMode);
    v("targetOffset", targetOffset);
    v("distance", distance);
    v("cabOffset", cabOffset);
    v("cabPitch", cabPitch);
    v("lookAtOffset", lookAtOffset);
    v("lookAhead", lookAhead);
}

void CameraRig::Awake() {
    mode_ = engine::Mathf::Clamp(startMode, 0, modeCount() - 1);
    if (orbit_) return;
    for (const auto& c : gameObject()->components())
        if (auto* m = dynamic_cast<CameraMode*>(c.get())) {
            setOrbitMode(m);
            return;
        }
}

void CameraRig::OnEnable() { begin(); }

void CameraRig::OnDisable() {
    if (begun_) activeMode()->Disable();
    begun_ = false;
}

void CameraRig::begin() {
    CameraMode* m = activeMode();
    m->Initialize(this);
    m->Enable();
    begun_ = true;
}

CameraMode* CameraRig::mouseOrbit() const {
    // orbit_ is a plain pointer, so the owner handle is checked before it is used. A mode that is
    // no component has no owner and yields the built-in camera.
    if (orbit_ && orbitOwner_) return orbit_;
    return const_cast<ChaseCamera*>(&chase_);
}

void CameraRig::setOrbitMode(CameraMode* mode) {
    bool running = begun_ && mode_ == Orbit;
    // Must come before orbit_ changes, since activeMode looks the mode up through it.
    if (running) activeMode()->Disable();
    orbit_ = mode;
    orbitOwner_ = dynamic_cast<engine::Component*>(mode);
    if (running) begin();
}

CameraMode* CameraRig::activeMode() const {
    switch (mode_) {
    case Attached: return const_cast<CabCamera*>(&cab_);
    case LookAt: return const_cast<LookAtCamera*>(&lookAt_);
    default: return mouseOrbit();
    }
}

void CameraRig::SetMode(int mode) {
    // C++ remainders keep the sign, hence the second step: 3 gives 0, and -1 gives (-1 + 3) % 3 =
    // 2.
    mode = ((mode % modeCount()) + modeCount()) % modeCount();
    if (begun_) activeMode()->Disable();
    begun_ = false;
    mode_ = mode;
    if (isActiveAndEnabled()) begin();
}

int CameraRig::NextMode() {
    SetMode(mode_ + 1);
    return mode_;
}

void CameraRig::ResetCamera() { activeMode()->Reset(); }

void CameraRig::findTarget() {
    if (target) return;
    for (CarController* c : engine::Scene::FindObjectsOfType<CarController>())
        if (c->canControl && !c->AIController) {
            target = c->gameObject();
            return;
        }
}

void CameraRig::LateUpdate() {
    findTarget();
    engine::GameObject* t = target.get();
    if (!t) return;
    // Set every frame, so a newly found truck learns the current view too.
    if (CarController* c = t->GetComponent<CarController>()) c->cameraInside = mode_ == Attached;
    activeMode()->UpdateCamera(transform(), t->transform(), targetOffset, distance);
}

LH_REGISTER_COMPONENT(CameraRig, t) {
    t.method("ResetCamera", &CameraRig::ResetCamera);
}

}  // namespace vehicle
