/*
 * Turns drags, pinches and the mouse wheel into a wanted pitch, yaw offset and distance, then
 * eases the camera toward them round the truck. Initialize has to run before UpdateCamera, because
 * it fills the scaled speeds, the pitch base and the trailer offset that each frame reads.
 * UpdateCamera takes input first, clamps it, smooths it and only then writes the camera. m_orbitX
 * and m_orbitY hold what the player asked for, while x and y are the eased values really shown.
 */
#include "game/cameras/camera_mouse_orbit.h"

#include <cmath>

#include "engine/app/application.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "game/cockpit/player_truck.h"
#include "game/persistence/prefs.h"
#include "packages/vehicle/camera_rig.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/trailer.h"

namespace game {

using engine::Mathf::Lerp;

void CameraMouseOrbit::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("distance", distance);
    v("minVerticalAngle", minVerticalAngle);
    v("maxVerticalAngle", maxVerticalAngle);
    v("horizontalSpeed", horizontalSpeed);
    v("verticalSpeed", verticalSpeed);
    v("orbitDamping", orbitDamping);
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
    v("distanceSpeed", distanceSpeed);
    v("distanceDamping", distanceDamping);
    v("orbit", orbit);
    v("trailerMinDistance", trailerMinDistance);
    v("isTrailerAttached", isTrailerAttached);
    v("orbitArea", orbitArea);
}

void CameraMouseOrbit::Awake() {
    if (auto* rig = GetComponent<vehicle::CameraRig>()) rig->setOrbitMode(this);
}

// Needs both an object tagged as trailer and the stored contact flag, so a tagged trailer that is
// not hitched leaves the camera distance alone.
void CameraMouseOrbit::SetTrailer() {
    engine::GameObject* tagged = engine::Scene::FindWithTag("Trailer");
    if (tagged && Prefs::IsTrailerContacted) {
        trailer = tagged->transform();
        isTrailerAttached = true;
        // Without a Trailer component the value already in trailerMinDistance stays in use.
        if (auto* t = tagged->GetComponent<vehicle::Trailer>()) trailerMinDistance = static_cast<float>(t->cameraDistance);
        // Starts at 80 percent of the trailer distance, the same value followTrailer gives when
        // looking straight along the trailer: 15 gives 12.
        _distance = trailerMinDistance - trailerMinDistance * 20 / 100;
    } else {
        trailer = nullptr;
        isTrailerAttached = false;
        // UpdateCamera adds _distance whether or not a trailer is attached, so it has to be zero
        // here.
        _distance = 0;
    }
}

void CameraMouseOrbit::Initialize(vehicle::CameraRig* rig) {
    isEditor = engine::Application::platform() == engine::RuntimePlatform::Editor;
    // The lowest pitch is raised with distance every frame: its base is the one the mode
    // first started with, not the raised one it was left at.
    if (!pitchBaseTaken_) {
        orjYlimit = minVerticalAngle;
        pitchBaseTaken_ = true;
    }
    minVerticalAngle = orjYlimit;
    SetTrailer();
    // Relies on SetTrailer having just set _distance. Starting at the full distance, 10 + 12 = 22
    // with a trailer, avoids a visible zoom when the mode begins.
    m_orbitDistance = distance + (isTrailerAttached ? _distance : 0);
    m_orbitX = 0;
    m_orbitY = 15;
    x = 0;
    y = 15;
    engine::GameObject* target = rig ? rig->target.get() : nullptr;
    if (!target)
        if (vehicle::CarController* truck = PlayerTruck()) target = truck->gameObject();
    if (target) wantedYawRotationAngle = target->transform()->eulerAngles().y;
    float divisor = Prefs::Resolution;
    _horizontalSpeed = horizontalSpeed * divisor;
    _verticalSpeed = verticalSpeed * divisor;
}

void CameraMouseOrbit::orbitBy(engine::Vector2 delta) {
    // With a scaled speed of 5, a drag of 100 pixels turns the view by 100 * 5 * 0.065 = 32.5
    // degrees.
    m_orbitX += delta.x * _horizontalSpeed * 0.065f;
    m_orbitY -= delta.y * _verticalSpeed * 0.065f;
}

// Changes only the wanted values; UpdateCamera clamps them right afterwards. Without an orbit area
// nothing counts as pressed, though the editor's wheel still zooms.
void CameraMouseOrbit::readInput() {
    bool pressed = orbitArea && orbitArea->pressing;
    if (isEditor) {
        if (engine::Input::GetMouseButton(0) && pressed) {
            m_orbitX += engine::Input::GetAxis("Mouse X") * _horizontalSpeed;
            m_orbitY -= engine::Input::GetAxis("Mouse Y") * _verticalSpeed;
        }
        distance -= engine::Input::GetAxis("Mouse ScrollWheel") * distanceSpeed;
        return;
    }
    const auto& touches = engine::Input::touches();
    if (!pressed || touches.empty()) return;
    if (touches.size() == 1) {
        t = touches[0];
        if (t.phase == engine::TouchPhase::Moved) orbitBy(t.deltaPosition);
        return;
    }
    const engine::Touch& a = touches[0];
    const engine::Touch& b = touches[1];
    bool aMoved = a.phase == engine::TouchPhase::Moved, bMoved = b.phase == engine::TouchPhase::Moved;
    if (aMoved && bMoved) {
        // Position minus delta is where each finger was before this movement. Fingers going from
        // 300 to 200 pixels apart add 0.1 * 100 = 10 to the distance.
        float before = engine::Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        float now = engine::Vector2::Distance(a.position, b.position);
        distance += 0.1f * (before - now);  // fingers closing move the camera out
    } else if (aMoved || bMoved) {
        t = aMoved ? a : b;
        orbitBy(t.deltaPosition);
    }
}

// Folds the yaw between camera and trailer into 0..180, so -30 and 330 both become 30. The offset
// then shrinks as the view turns sideways: with a trailer distance of 15 it is 12 at 0 degrees,
// 6.25 at 30 and nothing from about 51 degrees on.
void CameraMouseOrbit::followTrailer(const engine::Transform* camera) {
    float a = camera->localEulerAngles().y - trailer->localEulerAngles().y;
    if (a > 360 || a < 0) a = std::fmod(std::fabs(a), 360.0f);
    if (a > 180) a = 360 - a;
    float c = engine::Mathf::Clamp(a / 180 * 350, 20.0f, 100.0f);
    _distance = trailerMinDistance - c * trailerMinDistance / 100;
}

void CameraMouseOrbit::UpdateCamera(engine::Transform* camera, engine::Transform* target, engine::Vector3, float) {
    if (!target || !orbit) return;
    float dt = engine::Time::deltaTime();
    readInput();
    // Clamping the wanted value itself keeps a long drag from piling up past the limit, which the
    // player would have to drag back first.
    m_orbitY = engine::Mathf::Clamp(m_orbitY, minVerticalAngle, maxVerticalAngle);
    distance = engine::Mathf::Clamp(distance, minDistance, maxDistance);
    x = Lerp(x, m_orbitX, 10 * dt);
    y = Lerp(y, m_orbitY, 10 * dt);
    if (isTrailerAttached && trailer) followTrailer(camera);
    float wanted = distance + _distance;
    m_orbitDistance = Lerp(m_orbitDistance, wanted, distanceDamping * 3 * dt);
    // The farther out the camera stands, the higher its lowest pitch: at a wanted distance of 22
    // the floor heads from -20 to -10.1 degrees.
    minVerticalAngle = Lerp(minVerticalAngle, orjYlimit + wanted * 0.45f, dt * distanceSpeed * 10);
    wantedYawRotationAngle = engine::Mathf::LerpAngle(wantedYawRotationAngle, target->eulerAngles().y, orbitDamping * dt);
    // The drag is added on top of the eased truck heading, so a view turned to the side keeps that
    // offset while the truck steers.
    CurrentRotation = engine::Quaternion::Euler(y, wantedYawRotationAngle + x, 0);
    camera->setRotation(engine::Quaternion::Slerp(camera->rotation(), CurrentRotation, 7 * dt));
    camera->setPosition(target->position() + CurrentRotation * engine::Vector3(0, 1.2f, -m_orbitDistance));
}

LH_REGISTER_COMPONENT(CameraMouseOrbit, t) { t.method("SetTrailer", &CameraMouseOrbit::SetTrailer); }

}  // namespace game
