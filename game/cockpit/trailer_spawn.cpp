/*
 * Creates the trailer of the stored job from its template, fits it out and places it by the stored
 * hitch flag: coupled to the truck, or parked at the spawn point of the job's origin, with an
 * arrow to guide the player there. The steps after creation run in one try block, and an exception
 * from them removes the trailer and puts the truck back before it goes on to the caller. Places
 * the job depends on come through required, which throws when one is missing.
 */
#include "game/cockpit/trailer_spawn.h"

#include <stdexcept>

#include "engine/assets/resources.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/text.h"
#include "game/cameras/camera_mouse_orbit.h"
#include "game/cockpit/guide_arrow.h"
#include "game/cockpit/scene_calls.h"
#include "game/cockpit/scene_paths.h"
#include "game/cockpit/trailer_coupling.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"
#include "packages/vehicle/camera_rig.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/trailer.h"

namespace game {

namespace {

// Unlike SceneObject this does not return null, so callers use the result unchecked; once the
// trailer exists, the throw sets off the clean-up in SpawnJobTrailer.
engine::GameObject* required(const std::string& path) {
    engine::GameObject* g = SceneObject(path);
    if (!g) throw std::runtime_error("the scene has no " + path);
    return g;
}

// The trailer's own damage model, unless its template already wears one.
void addDamageModel(engine::GameObject* trailer) {
    // Looked up by registered name; where that type is not registered the trailer simply goes
    // without one.
    const engine::ComponentType* type = engine::ComponentRegistry::instance().find("TruckDamage");
    if (!type || ComponentNamed(trailer, "TruckDamage")) return;
    // The component is attached before its fields are set, because SetFields reads the path of the
    // object it sits on.
    SetFields(trailer->AddComponent(type->create()), {{"isTrailer", true}});
}

void shaderByQuality(engine::GameObject* trailer) {
    engine::Shader* shader = engine::Shader::Find(Prefs::Quality == "Low" ? "Mobile/Diffuse" : "Standard");
    engine::GameObject* body = ChildAt(trailer, "Chassis/Body");
    if (!shader || !body) return;
    auto set = [shader](engine::GameObject* g) {
        auto* r = g->GetComponent<engine::MeshRenderer>();
        // The shader is set on the shared material, so other renderers using that material change
        // too.
        if (r && r->sharedMaterial()) r->sharedMaterial()->setShader(shader);
    };
    set(body);
    // Only direct children of the body are covered; deeper meshes are not visited.
    for (engine::Transform* c : body->transform()->children()) set(c->gameObject());
}

void hitchAsSaved(engine::GameObject* truck, engine::GameObject* trailer, bool rememberPosition) {
    SetActiveAt(truck, "Static", false);
    SetActiveAt(trailer, "Static", false);
    engine::Quaternion saved = Prefs::LastTrailerRotation;
    // An identity rotation counts as nothing saved, and the trailer then lines up with the truck.
    // The rotation must be set before CoupleTrailer, which works out the position from the
    // trailer's heading.
    bool useSaved = rememberPosition && saved != engine::Quaternion::identity();
    trailer->transform()->setRotation(useSaved ? saved : truck->transform()->rotation());
    CoupleTrailer(truck, trailer);
    // Hitched as it was saved: the truck works the trailer's brakes, so its parking brakes let go.
    if (auto* t = trailer->GetComponent<vehicle::Trailer>()) {
        t->connected = true;
        if (auto* cc = truck->GetComponent<vehicle::CarController>()) t->SetVehicle(cc);
    }
    if (auto* rig = engine::Scene::FindObjectOfType<vehicle::CameraRig>())
        if (auto* orbit = dynamic_cast<CameraMouseOrbit*>(rig->mouseOrbit())) orbit->SetTrailer();
}

// The truck's body or its footprint; not the wide volumes it carries (the ground detail's).
bool isTruck(const engine::Collider* c, const engine::GameObject* truck) {
    return c->gameObject()->name() == "PlayerTraffic" || (!c->isTrigger && c->transform()->IsChildOf(truck->transform()));
}

void waitAtDepot(engine::GameObject* truck, engine::GameObject* trailer) {
    std::string from = Prefs::Job::From;
    engine::Transform* spawn = required("Areas/SpawnPoints/" + from + "/TrailerSpawn")->transform();
    // A radius of 7 round the spawn point is tested before the trailer is placed, so that it is
    // not set down on the truck; the first hit settles it.
    for (engine::Collider* c : engine::Physics::OverlapSphere(spawn->position(), 7))
        if (isTruck(c, truck)) {
            // Standing where the trailer goes: the truck is put at the city's truck spawn.
            engine::Transform* away = required("Areas/SpawnPoints/" + Prefs::CurrentCity + "/TruckSpawn")->transform();
            truck->transform()->SetPositionAndRotation(away->position(), away->rotation());
            if (auto* body = truck->GetComponent<engine::Rigidbody>()) {
                // Without this the truck would carry its old speed into the new place.
                body->velocity = engine::Vector3::zero();
                body->angularVelocity = engine::Vector3::zero();
            }
            break;
        }
    // While kinematic, the parked trailer is not pushed by forces or collisions; CoupleTrailer
    // releases it.
    if (auto* body = trailer->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    trailer->transform()->SetPositionAndRotation(spawn->position(), spawn->rotation());
    SetActiveAt(truck, "Static", true);
    SetActiveAt(trailer, "Static", true);

    auto* area = required("Areas/DeliverAreas/" + from)->GetComponent<engine::BoxCollider>();
    // Checked after the truck may have been moved; inside the origin's delivery area no arrow is
    // set up.
    if (area && area->bounds().Contains(truck->transform()->position())) return;
    engine::GameObject* arrow = ChildAt(SceneObject("Truck"), "Arrow");
    if (!arrow) return;
    if (auto* guide = arrow->GetComponent<GuideArrow>()) {
        engine::GameObject* head = ChildAt(truck, "Chassis/Head");
        guide->followTarget = head ? head->transform() : truck->transform();
        guide->lookAtTarget = trailer->transform();
    }
    arrow->SetActive(true);
}

void setLayer(engine::GameObject* root, int layer) {
    if (!root) return;
    root->setLayer(layer);
    for (engine::Transform* c : root->transform()->children()) setLayer(c->gameObject(), layer);
}

// Seen from the cab the trailer is drawn on the plain layer, with its shadow.
void cabViewLayers(engine::GameObject* trailer) {
    auto* rig = engine::Scene::FindObjectOfType<vehicle::CameraRig>();
    if (!rig || rig->cameraMode() != vehicle::CameraRig::Attached || !engine::Scene::FindWithTag("Trailer")) return;
    engine::GameObject* shadow = ChildAt(trailer, "Chassis/Shadow");
    if (shadow) shadow->SetActive(false);
    setLayer(ChildAt(trailer, "Chassis"), 0);
    // The shadow ends up switched on even if it was off before.
    if (shadow) shadow->SetActive(true);
    setLayer(ChildAt(trailer, "Wheel Models"), 0);
}

}  // namespace

// Needs a truck and a stored job name that has a template. Both are checked, and the parent object
// is found, before anything is created, so these failures leave the scene unchanged. The returned
// trailer is a child of the object "Truck".
engine::GameObject* SpawnJobTrailer(engine::GameObject* truck, bool rememberPosition) {
    if (!truck) throw std::runtime_error("there is no truck to take the trailer");
    std::string name = Prefs::Job::Name;
    engine::GameObject* original = engine::Resources::Load("Trailer/" + name);
    if (!original) throw std::runtime_error("no trailer Trailer/" + name);
    engine::GameObject* trailer = engine::Instantiate(original, required("Truck")->transform());
    auto* line = SceneComponent<engine::Text>("UI/DashBoard/BottomBg/CurrentJob");
    const std::string lineBefore = line ? line->text : "";
    // Kept because waitAtDepot can move the truck and then fail on a missing delivery area.
    const engine::Vector3 truckPlace = truck->transform()->position();
    const engine::Quaternion truckRotation = truck->transform()->rotation();
    try {
        trailer->setName(name);
        addDamageModel(trailer);
        shaderByQuality(trailer);
        if (line)
            line->text = "前往: " + TsTools::EngToCn(Prefs::Job::To) + ", " + TsTools::MoneyStr(Prefs::Job::Reward);
        if (Prefs::IsTrailerContacted) hitchAsSaved(truck, trailer, rememberPosition);
        else waitAtDepot(truck, trailer);
        cabViewLayers(trailer);
    } catch (...) {
        // A trailer that cannot be placed leaves nothing behind: no half-built trailer, no
        // job line, the truck where and as it was.
        trailer->SetActive(false);  // out of the physics at once, gone at the frame's end
        engine::Destroy(trailer);
        if (line) line->text = lineBefore;
        // waitAtDepot may have switched this on before it failed.
        SetActiveAt(truck, "Static", false);
        truck->transform()->SetPositionAndRotation(truckPlace, truckRotation);
        throw;
    }
    return trailer;
}

}  // namespace game
