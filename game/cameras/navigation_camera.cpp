/*
 * Draws the navigation picture from a coroutine instead of every frame. Start prepares the camera,
 * its texture and its shader before the loop begins, and each round then places the camera and
 * renders it by hand.
 */
#include "game/cameras/navigation_camera.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/math/mathf.h"
#include "engine/time/time.h"
#include "game/cockpit/player_truck.h"

namespace game {

namespace {
engine::GameObject* currentTruck() {
    vehicle::CarController* truck = PlayerTruck();
    return truck ? truck->gameObject() : nullptr;
}
}  // namespace

void NavigationCamera::Start() {
    cam = GetComponent<engine::Camera>();
    // A texture from content has no surface until someone makes it.
    if (cam && cam->targetTexture && !cam->targetTexture->IsCreated()) cam->targetTexture->Create();
    if (navShader && cam) cam->SetReplacementShader(navShader.get(), "RenderType");
    target = currentTruck();
    StartCoroutine(Pictures());
}

engine::Routine NavigationCamera::Pictures() {
    for (;;) {
        picture();
        co_await engine::WaitForSeconds(shortWait);
    }
}

void NavigationCamera::picture() {
    // After a truck swap the screen follows the new truck.
    if (!target) target = currentTruck();
    // With no truck this picture is skipped, and the loop tries again after shortWait.
    if (!target) return;
    engine::Transform* truck = target->transform();
    engine::Transform* self = transform();
    // The camera's own yaw carries the smoothed heading from one picture to the next, since LookAt
    // below leaves it facing along this angle. At 60 frames a second each picture closes 15 / 60,
    // a quarter, of the remaining turn.
    currentRotationAngle = engine::Mathf::LerpAngle(self->eulerAngles().y, truck->eulerAngles().y, 15 * engine::Time::deltaTime());
    const float yaw = currentRotationAngle * engine::Mathf::Deg2Rad;
    const engine::Vector3 back{std::sin(yaw) * distance, 0, std::cos(yaw) * distance};
    self->setPosition(truck->position() + engine::Vector3{0, height, 0} - back);
    self->LookAt(truck);
    if (cam) cam->Render();
}

void NavigationCamera::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("navShader", navShader);
    v("distance", distance);
    v("height", height);
    v("shortWait", shortWait);
}

LH_REGISTER_COMPONENT(NavigationCamera, t) {}

}  // namespace game
