#include "game/cameras/orbit_map.h"

#include "engine/app/application.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "game/cockpit/scene_paths.h"

namespace game {

namespace {

bool desktop() { return engine::Application::platform() == engine::RuntimePlatform::Editor; }

}  // namespace

void OrbitMap::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("MinX", MinX);
    v("MaxX", MaxX);
    v("MinY", MinY);
    v("MaxY", MaxY);
    v("MinD", MinD);
    v("MaxD", MaxD);
    v("NavCam", NavCam);
    v("horizontalSpeed", horizontalSpeed);
    v("verticalSpeed", verticalSpeed);
    v("distanceSpeed", distanceSpeed);
}

void OrbitMap::Start() {
    // The map lives in the driving scene, the view in the menu's template: the mount is
    // found by its place when the content does not name it.
    if (!NavCam)
        if (engine::GameObject* mount = SceneObject("Assets/MenuNavigation/MapCamera/NavCam")) NavCam = mount->transform();
    // The view starts at distance 70 and pan (1039, -1065), the fields' first values; a
    // panel that centred the map before this first frame keeps its centring.
    SetOrbit();
}

void OrbitMap::Update() {
    if (desktop()) {
        if (clicked && engine::Input::GetMouseButton(0)) {
            m_orbitX -= engine::Input::GetAxis("Mouse X") * horizontalSpeed;
            m_orbitY -= engine::Input::GetAxis("Mouse Y") * verticalSpeed;
        }
    } else if (clicked) {
        readTouches();
    }
    SetOrbit();
}

void OrbitMap::readTouches() {
    const auto& touches = engine::Input::touches();
    if (touches.empty()) return;
    auto pan = [this](const engine::Touch& t) {
        m_orbitX -= t.deltaPosition.x * horizontalSpeed * 0.1f;
        m_orbitY -= t.deltaPosition.y * verticalSpeed * 0.1f;
    };
    const engine::Touch& a = touches[0];
    const bool aMoved = a.phase == engine::TouchPhase::Moved;
    if (touches.size() == 1) {
        if (aMoved) pan(a);
        return;
    }
    const engine::Touch& b = touches[1];
    const bool bMoved = b.phase == engine::TouchPhase::Moved;
    if (aMoved && bMoved) {
        const float before = engine::Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        const float now = engine::Vector2::Distance(a.position, b.position);
        zoomFactor = before - now;
        distance += 0.6f * zoomFactor;  // fingers closing widen the view
    } else if (aMoved || bMoved) {
        pan(aMoved ? a : b);
    }
}

void OrbitMap::SetOrbit() {
    distance = engine::Mathf::Clamp(distance, MinD, MaxD);
    const float z = MaxD > MinD ? (MaxD - distance) / (MaxD - MinD) * 100 : 0;
    m_orbitX = engine::Mathf::Clamp(m_orbitX, MinX - 7 * z, MaxX);
    m_orbitY = engine::Mathf::Clamp(m_orbitY, MinY - 2 * z, MaxY + 8 * z);
    if (!NavCam) return;
    NavCam->setLocalPosition({m_orbitX, m_orbitY, NavCam->localPosition().z});
    engine::Transform* mount = NavCam->Find("MenuNavCam");
    if (auto* camera = mount ? mount->gameObject()->GetComponent<engine::Camera>() : nullptr)
        camera->fieldOfView = distance;
}

// The mouse wheel zooms only over the map, so scrolling elsewhere in the menu leaves it be.
void OrbitMap::OnScroll(engine::PointerEventData& e) {
    zoomFactor = e.scrollDelta.y * 0.1f * 10;
    distance -= zoomFactor * distanceSpeed;
}

void OrbitMap::OnPointerDown(engine::PointerEventData&) { clicked = true; }
void OrbitMap::OnPointerUp(engine::PointerEventData&) { clicked = false; }
// A view hidden with a finger still on it must not pan on its own when it comes back.
void OrbitMap::OnDisable() { clicked = false; }

LH_REGISTER_COMPONENT(OrbitMap, t) { t.method("SetOrbit", &OrbitMap::SetOrbit); }

}  // namespace game
