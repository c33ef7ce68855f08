/*
 * Turns a working truck or trailer into a model that only stands there, then places the trailer
 * and turns the wheels. The two strip functions remove physics, scripts and sounds, and a part
 * that is not found is passed over. PlaceTrailerBehind needs the "Static/ConnectPoint" of both
 * models, which stripping leaves in place.
 */
#include "game/menus/preview_model.h"

#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigidbody.h"
#include "game/cockpit/scene_calls.h"
#include "game/cockpit/scene_paths.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/chassis.h"
#include "packages/vehicle/trailer.h"

namespace game {

namespace {

void RemoveChild(engine::GameObject* root, const char* path) {
    if (engine::GameObject* child = ChildAt(root, path)) engine::DestroyImmediate(child);
}

template <class T>
void RemoveComponent(engine::GameObject* obj) {
    if (!obj) return;
    if (T* c = obj->GetComponent<T>()) engine::DestroyImmediate(c);
}

void MakeKinematic(engine::GameObject* obj) {
    if (auto* body = obj ? obj->GetComponent<engine::Rigidbody>() : nullptr) body->isKinematic = true;
}

}  // namespace

void StripTruckForPreview(engine::GameObject* truck) {
    // Made kinematic first, so that physics cannot move the truck while its parts are being taken
    // off.
    MakeKinematic(truck);
    RemoveChild(truck, "Wheel Colliders");
    RemoveComponent<vehicle::CarController>(truck);
    if (engine::Component* damage = ComponentNamed(truck, "TruckDamage")) engine::DestroyImmediate(damage);
    RemoveComponent<engine::Rigidbody>(truck);
    RemoveChild(truck, "PlayerTraffic");
    RemoveChild(truck, "Chassis/Head/Interior");
    RemoveComponent<vehicle::Chassis>(ChildAt(truck, "Chassis"));
    // The joint goes before the Rigidbody of the same object, because a joint works on that body.
    RemoveComponent<engine::ConfigurableJoint>(ChildAt(truck, "Chassis/Head"));
    RemoveComponent<engine::Rigidbody>(ChildAt(truck, "Chassis/Head"));
    RemoveChild(truck, "Sounds");
    RemoveChild(truck, "All Contact Particles");
    RemoveChild(truck, "All Audio Sources");
}

void StripTrailerForPreview(engine::GameObject* trailer) {
    RemoveChild(trailer, "Wheel Colliders");
    MakeKinematic(trailer);
    RemoveComponent<vehicle::Trailer>(trailer);
    RemoveComponent<engine::ConfigurableJoint>(trailer);
    RemoveComponent<engine::Rigidbody>(trailer);
}

void PlaceTrailerBehind(engine::GameObject* truck, engine::GameObject* trailer) {
    engine::GameObject* hitch = ChildAt(truck, "Static/ConnectPoint");
    engine::GameObject* kingpin = ChildAt(trailer, "Static/ConnectPoint");
    // Without both coupling points the trailer stays where it is.
    if (!hitch || !kingpin) return;
    const engine::Vector3 p = hitch->transform()->position();
    const engine::Vector3 c = kingpin->transform()->localPosition();
    // Turning the offset by the yaw minus 180 puts the trailer's origin on the far side of the
    // kingpin. At yaw 180 nothing is turned: a hitch at z 5 and a kingpin at local z 3 give the
    // trailer z 8, and its kingpin, facing back, lands on 8 - 3 = 5.
    const engine::Quaternion r = engine::Quaternion::Euler(0, trailer->transform()->eulerAngles().y - 180, 0);
    engine::Transform* t = trailer->transform();
    t->setPosition(p + r * engine::Vector3{0, std::fabs(c.y), c.z});
    // Only the sideways offset goes: the height that puts the kingpin on the coupling keeps
    // the trailer's wheels on the road (our trailers stand lower on their origin than trucks).
    t->setLocalPosition({0, t->localPosition().y, t->localPosition().z});
}

void SpinWheels(engine::GameObject* model, const char* holder, std::initializer_list<const char*> names,
                engine::AnimatorController* spin) {
    engine::GameObject* wheels = ChildAt(model, holder);
    if (!wheels || !spin) return;
    for (engine::Transform* child : wheels->transform()->children())
        for (const char* name : names)
            if (child->gameObject()->name() == name) {
                // Adds a new Animator without looking for an existing one, so call this once for
                // each model and holder.
                auto* animator = child->gameObject()->AddComponent<engine::Animator>();
                animator->runtimeAnimatorController = spin;
            }
}

}  // namespace game
