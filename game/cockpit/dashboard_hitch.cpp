// Hitching the trailer from the cockpit's hitch button.
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/cameras/camera_mouse_orbit.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_dashboard_inputs.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/cockpit/scene_calls.h"
#include "game/cockpit/scene_paths.h"
#include "game/cockpit/trailer_coupling.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "packages/vehicle/camera_rig.h"
#include "packages/vehicle/trailer.h"

namespace game {

namespace {

// Clears linear and angular motion and puts the body to sleep. An object without a rigidbody is
// left alone.
void settle(engine::GameObject* g) {
    auto* body = g ? g->GetComponent<engine::Rigidbody>() : nullptr;
    if (!body) return;
    body->velocity = engine::Vector3::zero();
    body->angularVelocity = engine::Vector3::zero();
    body->Sleep();
}
void wake(engine::GameObject* g) {
    if (auto* body = g ? g->GetComponent<engine::Rigidbody>() : nullptr) body->WakeUp();
}

}  // namespace

// Hitches the object tagged "Trailer". Without one, or without a truck, it returns before anything
// has changed.
void DashboardButtons::connectTrailer() {
    engine::GameObject* tagged = engine::Scene::FindWithTag("Trailer");
    vehicle::CarController* cc = carController.get();
    if (!tagged || !cc) return;
    engine::GameObject* truck = cc->gameObject();
    trailer = tagged;
    SetActiveAt(SceneObject("UI/Controls"), "ConnectTrailer", false);
    SetActiveAt(truck, "Static", false);
    SetActiveAt(tagged, "Static", false);
    if (engine::GameObject* arrow = SceneObject("Truck/Arrow")) arrow->SetActive(false);

    CoupleTrailer(truck, tagged);
    if (Init* init = SceneController()) init->SetNavigation(false, true);  // the loaded leg's route

    // The trailer has to catch up with lamps the truck already shows, because the head-light
    // button reaches it only on a later press.
    if (cc->lowBeamHeadLightsOn || cc->highBeamHeadLightsOn) SetActiveAt(tagged, "Chassis/Lights/Brake", true);
    if (cc->direction != 1) SetActiveAt(tagged, "Chassis/Lights/Reverse", true);

    // From here trailerLights() returns the trailer's lamps; before this flag is set it returns
    // null.
    Prefs::IsTrailerContacted = true;
    if (auto* t = tagged->GetComponent<vehicle::Trailer>()) {
        t->connected = true;
        t->SetVehicle(cc);
    }

    // These refreshes come after the trailer handle, the contact flag and the coupling are set, so
    // whatever they look up finds the trailer already hitched.
    SetButtons();
    if (auto* controls = SceneComponent<RCC_MobileButtons>("UI/Controls")) controls->SetController();
    if (auto* gauges = SceneComponent<RCC_DashboardInputs>("UI/DashBoard")) gauges->SetLabels();
    if (auto* rig = engine::Scene::FindObjectOfType<vehicle::CameraRig>())
        if (auto* orbit = dynamic_cast<CameraMouseOrbit*>(rig->mouseOrbit())) orbit->SetTrailer();

    // Both bodies are stilled before either is woken, so the new pair starts from rest instead of
    // with one part still moving against the other.
    settle(truck);
    settle(tagged);
    wake(truck);
    wake(tagged);
}

}  // namespace game
