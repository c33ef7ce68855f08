#include "game/jobs/deliver_area.h"

#include "engine/animation/animation.h"
#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "game/cockpit/guide_arrow.h"
#include "game/cockpit/scene_paths.h"
#include "game/jobs/job_functions.h"
#include "game/jobs/park_spot.h"
#include "game/persistence/prefs.h"
#include "packages/vehicle/car_controller.h"

namespace game {

namespace {

// The truck's own colliders: a parent tagged "Player" under the vehicle controller.
vehicle::CarController* truckOf(const engine::Collider* c) {
    const engine::Transform* parent = c->transform()->parent();
    if (!parent || parent->gameObject()->tag() != "Player") return nullptr;
    return c->gameObject()->GetComponentInParent<vehicle::CarController>();
}

engine::Button* parkButton() { return SceneComponent<engine::Button>("UI/Autopark/Bg/Button"); }

// What the area's bay shows of a trailer inside it ("slider", "wrong"), or "" with none there.
std::string bayReading(const engine::Transform* area) {
    const engine::Transform* bay = area->Find("ParkSpot(Clone)");
    const auto* spot = bay ? bay->gameObject()->GetComponent<ParkSpot>() : nullptr;
    return spot ? spot->lastMenu : std::string();
}

}  // namespace

void DeliverArea::OnTriggerEnter(engine::Collider* other) {
    vehicle::CarController* truck = truckOf(other);
    if (!truck) return;
    SetActiveAt(engine::Scene::Find("Truck"), "Arrow", false);
    if (Prefs::Job::JobID == 0 || gameObject()->name() != Prefs::Job::To.get() || !Prefs::IsTrailerContacted) return;
    engine::GameObject* prompt = SceneObject("UI/Autopark");
    auto* jf = SceneComponent<JobFunctions>("UI/JobDone");
    if (!prompt || !jf) {
        engine::Debug::LogWarning("{}: no parking prompt or results panel under UI; no automatic parking", gameObject()->path());
        return;
    }
    prompt->SetActive(true);
    // Backing in, the trailer reaches the bay before the cab is in the area: the bay's
    // reading stays up rather than giving way to the button.
    const std::string reading = bayReading(transform());
    jf->ShowParkUi(reading.empty() ? "button" : reading);
    if (auto* anim = prompt->GetComponent<engine::Animation>()) anim->Play();
    if (engine::Button* button = parkButton()) {
        button->onClick.RemoveAllListeners();
        engine::Handle<JobFunctions> target = jf;
        button->onClick.AddListener([target] {
            if (target) target->AutoPark(true);
        });
    }
    // From here the arrow shows where the bay is, for backing in by hand; it stays while the
    // cab swings out of the area to line the trailer up, and goes with the bay.
    if (GuideArrow* arrow = SceneComponent<GuideArrow>("Truck/Arrow"))
        if (engine::Transform* bay = transform()->Find("ParkSpot(Clone)"))
            arrow->PointAt(bay, truck->gameObject());
}

void DeliverArea::OnTriggerExit(engine::Collider* other) {
    vehicle::CarController* truck = truckOf(other);
    if (!truck || Prefs::Job::JobID == 0) return;
    if (!Prefs::IsTrailerContacted) {
        if (gameObject()->name() != Prefs::Job::From.get()) return;
        engine::GameObject* trailer = engine::Scene::FindWithTag("Trailer");
        if (GuideArrow* arrow = SceneComponent<GuideArrow>("Truck/Arrow"))
            arrow->PointAt(trailer ? trailer->transform() : nullptr, truck->gameObject());
        return;
    }
    if (gameObject()->name() == Prefs::Job::To.get() && !bayReading(transform()).empty()) return;  // still backing in
    SetActiveAt(engine::Scene::Find("UI"), "Autopark", false);
    if (engine::Button* button = parkButton()) button->onClick.RemoveAllListeners();
}

LH_REGISTER_COMPONENT(DeliverArea, t) {}

}  // namespace game
