// The engine-start sequence on devices: a cinematic view of the parked truck with a start
// button; pressing it shakes the cab, brings the dashboard back and flies the camera
// behind the truck, where the chase camera takes over.
#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "game/cameras/camera_mouse_orbit.h"
#include "game/cockpit/scene_paths.h"
#include "game/scene/init.h"
#include "packages/vehicle/camera_rig.h"

namespace game {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
// Paths are relative to "UI". A missing object gives null, which callers test before use.
Transform* uiChild(const std::string& path) {
    GameObject* g = SceneObject("UI/" + path);
    return g ? g->transform() : nullptr;
}

Transform* cabOf(GameObject* truck) { return truck ? truck->transform()->Find("Chassis/Head") : nullptr; }

// The camera's offset from the truck, turned with the truck's yaw and looking down 10 degrees.
Quaternion introTurn(GameObject* truck) {
    // The half turn puts an offset with negative z ahead of the truck instead of behind it, so the
    // cinematic view faces the cab. The truck is dereferenced unchecked: SetStartAnim returns
    // before calling this when there is none.
    return Quaternion::Euler(10, truck->transform()->eulerAngles().y - 180, 0);
}
}  // namespace

// Takes a widget off the screen without deactivating it, because StartAnim later reads its active
// state. Either the scale goes to zero or, for a RectTransform, the anchored position moves; a
// null widget is ignored.
void Init::hideForIntro(Transform* widget, bool byScale, engine::Vector2 position) {
    if (!widget) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(widget);
    // The entry is recorded before anything changes, as StartAnim puts back exactly these values.
    introWidgets_.push_back({widget->gameObject(), rect ? rect->anchoredPosition() : engine::Vector2{},
                             widget->localScale()});
    if (byScale) widget->setLocalScale({0, 0, 0});
    else if (rect) rect->setAnchoredPosition(position);
}

// Sets up the parked view that engineStartFrame then animates. The button is shown even without a
// truck, but in that case the camera and the widgets stay as they are.
void Init::SetStartAnim() {
    if (Transform* button = uiChild("StartEngine")) button->gameObject()->SetActive(true);
    if (!truck) return;
    Vector3 at = truck->transform()->position();
    Quaternion q = introTurn(truck.get());
    transform()->setPosition(at + q * Vector3{1, 3, -13});
    // Picks the left or the right side at random. The sideways offset is at least 3 either way, so
    // the drift ends beside the cab's centre line and not on it.
    float x = engine::Random::value() > 0.5f ? static_cast<float>(engine::Random::Range(-6, -3))
                                             : static_cast<float>(engine::Random::Range(3, 6));
    // A fixed world position worked out once; engineStartFrame moves the camera towards it while
    // the truck stands still.
    animateTo = at + q * Vector3{x, engine::Random::Range(-0.4f, 1.0f), -4.5f};
    // A narrow starting view, which engineStartFrame widens towards 100 until the engine has
    // started.
    if (auto* cam = GetComponent<engine::Camera>()) cam->fieldOfView = 20;
    if (Transform* cab = cabOf(truck.get())) transform()->LookAt(cab);

    // StartAnim applies each entry that matches a widget, so entries from an earlier intro must
    // not remain.
    introWidgets_.clear();
    hideForIntro(uiChild("Controls"), false, {0, -450});
    hideForIntro(uiChild("DashBoard/BottomBg"), false, {0, -350});
    // These two only drop below the screen: their own x is kept and just y changes.
    for (const char* path : {"DashBoard/Nav", "DashBoard/RPM"})
        if (auto* rect = dynamic_cast<engine::RectTransform*>(uiChild(path)))
            hideForIntro(rect, false, {rect->anchoredPosition().x, -350});
    for (const char* path : {"DashBoard/Change Camera Button", "DashBoard/Headlights Button", "DashBoard/Tow Button",
                             "DashBoard/Fuel", "DashBoard/TruckDamage", "Pause", "OtherButtons", "NavMask/Masked"})
        hideForIntro(uiChild(path), true);
    if (NavPercImage) hideForIntro(NavPercImage->transform(), true);
}

// Starts one routine per widget, so the waits run side by side from the press: RPM returns after 1
// s and Controls after 2.3 s, not after the sum of the rows. The camera flight does not begin here
// but when ShakeMotor sets isEngineStarted.
void Init::StartEngine() {
    if (Transform* button = uiChild("StartEngine")) button->gameObject()->SetActive(false);
    struct Entry {
        const char* path;
        float wait;
    };
    const Entry entries[] = {{"DashBoard/RPM", 1},
                             {"DashBoard/Nav", 1},
                             {"DashBoard/BottomBg", 1.3f},
                             {"DashBoard/Change Camera Button", 1.6f},
                             {"DashBoard/Headlights Button", 1.6f},
                             {"DashBoard/Tow Button", 1.6f},
                             {"DashBoard/Fuel", 1.6f},
                             {"DashBoard/TruckDamage", 1.6f},
                             {"NavMask/Masked", 1.6f},
                             {"Pause", 1.6f},
                             {"OtherButtons", 1.6f},
                             {"Controls", 2.3f}};
    for (const Entry& e : entries)
        if (Transform* widget = uiChild(e.path)) StartCoroutine(StartAnim(e.wait, widget->gameObject()));
    if (NavPercImage) StartCoroutine(StartAnim(1.6f, NavPercImage->gameObject()));
    StartCoroutine(ShakeMotor());
}

// Brings back one widget after its wait, by its own animation if that can play and otherwise from
// the values saved by hideForIntro.
engine::Routine Init::StartAnim(float wait, engine::Handle<GameObject> item) {
    co_await engine::WaitForSeconds(wait);
    // The widget may have been destroyed during the wait.
    if (!item) co_return;
    // A widget that is not on screen now (the hitch button away from a trailer) cannot play;
    // it goes straight back so it looks right when it is shown.
    if (auto* animation = item->GetComponent<engine::Animation>();
        animation && item->activeInHierarchy() && animation->Play())
        co_return;
    // No animation of its own: put the widget straight back where the intro took it from.
    for (const IntroWidget& w : introWidgets_) {
        if (w.item.get() != item.get()) continue;
        item->transform()->setLocalScale(w.scale);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(item->transform())) rect->setAnchoredPosition(w.anchoredPosition);
    }
}

// Jitters the cab for one second, puts it back and then releases the camera flight. Without a cab
// the second still passes and the flag is still set, so the intro goes on.
engine::Routine Init::ShakeMotor() {
    const float duration = 1, magnitude = 0.26f;
    float elapsed = 0;
    Transform* cab = cabOf(truck.get());
    const Quaternion rest = cab ? cab->localRotation() : Quaternion::identity();
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        // Full strength for the first three quarters, then a linear fade: at 0.5 s the clamp gives
        // 0 and the damper is 1, at 0.875 s it is 0.5, and at 1 s it is 0.
        float damper = 1 - engine::Mathf::Clamp01(elapsed / duration * 4 - 3);
        if (cab) {
            Vector3 e = cab->localEulerAngles();
            // Each frame adds up to 0.26 degrees either way to the angles read back from the cab,
            // so the errors pile up. That is why the resting rotation is saved before the loop and
            // restored after it.
            e.x += (2 * engine::Random::value() - 1) * damper * magnitude;
            e.y += (2 * engine::Random::value() - 1) * damper * magnitude;
            cab->setLocalEulerAngles(e);
        }
        co_await engine::NextFrame{};
    }
    if ((cab = cabOf(truck.get()))) cab->setLocalRotation(rest);
    // Switches engineStartFrame from the drift to the flight.
    isEngineStarted = true;
}

// One frame of the intro: the slow drift around the parked truck, then the flight behind it.
void Init::engineStartFrame() {
    // Once the chase camera has taken over, this must no longer move the transform.
    if (!truck || isCamActivated) return;
    const float dt = engine::Time::deltaTime();
    auto* cam = GetComponent<engine::Camera>();
    Transform* cab = cabOf(truck.get());
    if (!isEngineStarted) {
        // Covers a share of the remaining way per frame, 1% at a dt of 0.02, so the drift slows as
        // it nears animateTo.
        transform()->setPosition(Vector3::Lerp(transform()->position(), animateTo, 0.5f * dt));
        if (cab) transform()->LookAt(cab);
        if (cam) cam->fieldOfView = engine::Mathf::Lerp(cam->fieldOfView, 100, dt);
        return;
    }
    float yaw = truck->transform()->eulerAngles().y;
    transform()->setLocalRotation(Quaternion::Slerp(transform()->localRotation(), Quaternion::Euler(15, yaw, 0), 4 * dt));
    // Closes about 1% of the gap to 50 per second. As t is also the follow rate below, the camera
    // catches up faster the longer the flight lasts.
    t += (50 - t) * dt / 100;
    float back = -10;
    // With a trailer the flight aims for the orbit camera's own two distances added together
    // instead of the fixed 10.
    if (isTrailer && vcc)
        if (auto* orbit = dynamic_cast<CameraMouseOrbit*>(vcc->mouseOrbit())) back = -(orbit->distance + orbit->_distance);
    // The offset is turned by the camera's current rotation, so the position swings round behind
    // the truck as the rotation settles.
    Vector3 target = truck->transform()->position() + transform()->rotation() * Vector3{0, 1.2f, back};
    transform()->setPosition(Vector3::Slerp(transform()->position(), target, dt * t));
    if (cam) {
        cam->fieldOfView = engine::Mathf::Lerp(cam->fieldOfView, 60, 1.8f * dt);
        // The interpolation only approaches 60, so 60.1 counts as arrived. The flight has to begin
        // with a wider view than that, or it would end on its first frame: from 20 towards 100 the
        // view passes 60 after about 0.7 s, and the shake lasts 1 s.
        if (cam->fieldOfView < 60.1f) {
            cam->fieldOfView = 60;
            if (vcc) vcc->setEnabled(true);
            isCamActivated = true;
        }
    }
}

}  // namespace game
