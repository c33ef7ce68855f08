// Swapping the driven truck for another owned one, and the driven truck's marker on the
// menu's route map.
#include "engine/app/debug.h"
#include "engine/assets/resources.h"
#include "engine/core/layers.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "game/cameras/camera_mouse_orbit.h"
#include "game/cameras/navigation_camera.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/guide_arrow.h"
#include "game/cockpit/player_truck.h"
#include "game/cockpit/rcc_dashboard_inputs.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/cockpit/scene_calls.h"
#include "game/cockpit/scene_paths.h"
#include "game/garage/display_model.h"
#include "game/garage/truck_list.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "packages/traffic/traffic_car.h"
#include "packages/vehicle/camera_rig.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/trailer.h"

namespace game {

namespace {

// The keyword switches highlights off, so Low enables it and any other quality disables it; the
// float is set to match. This changes the shared material, so whatever else uses that material
// follows.
void specularByQuality(engine::GameObject* truck) {
    const bool low = Prefs::Quality.get() == "Low";
    for (const char* part : {"Chassis/Body", "Chassis/Head"}) {
        auto* r = ComponentAt<engine::Renderer>(truck, part);
        engine::Material* m = r ? r->sharedMaterial() : nullptr;
        if (!m) continue;
        if (low) m->EnableKeyword("_SPECULARHIGHLIGHTS_OFF");
        else m->DisableKeyword("_SPECULARHIGHLIGHTS_OFF");
        m->SetFloat("_SpecularHighlights", low ? 0.0f : 1.0f);
    }
}

// Calls a behaviour of another subsystem by name when the scene has it.
void callIfPresent(const std::string& path, const std::string& type, const std::string& method) {
    if (engine::Component* c = ComponentNamed(SceneObject(path), type)) CallMethod(c, method);
}

}  // namespace

// Replaces the driven truck in place. All the refusals come before the first change, so a failed
// call leaves truck, cards and Prefs as they were. After that the order matters: save the fuel,
// change the name, take over the old truck's pose, create the new one, then hand it to everything
// that held the old one.
void TruckList::Drive(const std::string& Name) {
    const std::string old = Prefs::CurrentTruck;
    if (Name == old) return;
    // With a trailer coupled the swap is refused and the Warn panel is shown instead.
    if (Prefs::IsTrailerContacted) {
        SetActiveAt(page(), "Warn", true);
        return;
    }
    engine::GameObject* holder = SceneObject("Truck");
    engine::GameObject* model = engine::Resources::Load("Truck/" + Name);
    vehicle::CarController* oldController = PlayerTruck();
    if (!holder || !model || !model->GetComponent<vehicle::CarController>() || !Prefs::GetTruckBought(Name)) {
        // Nothing is changed: the player keeps driving the truck there is.
        engine::Debug::LogWarning("{}: the truck '{}' cannot be driven ({})", gameObject()->path(), Name,
                                  !holder  ? "the scene has no Truck"
                                  : !Prefs::GetTruckBought(Name) ? "it is not owned"
                                                                 : "there is no truck resource Truck/" + Name);
        return;
    }
    // Cards are found by truck name, so the Driving mark moves from the old truck's card to the
    // new one's.
    engine::GameObject* content = ChildAt(gameObject(), "ScrollView/Viewport/Content");
    SetActiveAt(ChildAt(content, old), "Header/Driving", false);
    SetActiveAt(ChildAt(content, Name), "Header/Driving", true);

    // The gauge holds the old truck's fuel: stored under its name before the name changes.
    if (auto* fuel = SceneComponent<engine::Image>("UI/DashBoard/Fuel/Radial")) Prefs::Fuel = fuel->fillAmount();
    Prefs::CurrentTruck = Name;

    // The holder's own pose is used only when there is no old truck; otherwise the new truck
    // appears exactly where the old one stood.
    engine::Vector3 position = holder->transform()->position();
    engine::Quaternion rotation = holder->transform()->rotation();
    if (oldController) {
        engine::GameObject* oldTruck = oldController->gameObject();
        // The spawner is a child of the old truck and would be destroyed with it, so it waits
        // under the holder until the new truck exists.
        if (engine::Transform* traffic = oldTruck->transform()->Find("TrafficSpawner"))
            traffic->SetParent(holder->transform());
        position = oldTruck->transform()->position();
        rotation = oldTruck->transform()->rotation();
        // Switched off before the new truck is created at the same pose, so the two are never
        // active there together.
        oldTruck->SetActive(false);
        engine::Destroy(oldTruck);
    }
    engine::GameObject* truck = engine::Instantiate(model, position, rotation, holder->transform());
    truck->setName(Name);
    auto* controller = truck->GetComponent<vehicle::CarController>();

    // A coupled trailer was refused above, so during a job this is a trailer still waiting to be
    // picked up; it must know the new controller, as the old one is gone.
    if (Prefs::Job::JobID != 0) {
        SetActiveAt(truck, "Static", true);
        if (engine::GameObject* trailer = engine::Scene::FindWithTag("Trailer"))
            if (auto* t = trailer->GetComponent<vehicle::Trailer>()) t->SetVehicle(controller);
    }
    // Without a Chassis/Head on the new truck the arrow's target is left unchanged.
    if (auto* arrow = SceneComponent<GuideArrow>("Truck/Arrow"))
        if (engine::Transform* head = truck->transform()->Find("Chassis/Head")) arrow->followTarget = head;
    // Found under the holder, where it was parked above, and moved onto the new truck.
    if (engine::GameObject* traffic = SceneObject("Truck/TrafficSpawner")) traffic->transform()->SetParent(truck->transform());
    if (engine::GameObject* cars = engine::Scene::Find("TrafficCarsContainer"))
        for (traffic::TrafficCar* car : cars->GetComponentsInChildren<traffic::TrafficCar>()) car->Refresh();

    if (auto* damage = SceneComponent<engine::Image>("UI/DashBoard/TruckDamage/Radial"))
        damage->setFillAmount(Prefs::TruckDamage);
    specularByQuality(truck);

    // Everything that held the old truck now takes the new one, in this order.
    if (auto* rig = engine::Scene::FindObjectOfType<vehicle::CameraRig>()) {
        rig->target = truck;
        rig->ResetCamera();
    }
    if (Init* init = SceneController()) init->SetTruck();
    if (auto* controls = SceneComponent<RCC_MobileButtons>("UI/Controls")) controls->SetController();
    if (auto* buttons = SceneComponent<DashboardButtons>("UI/DashBoard")) buttons->SetButtons();
    if (auto* gauges = SceneComponent<RCC_DashboardInputs>("UI/DashBoard")) gauges->SetLabels();
    // The orbit is updated only if the rig's mouse orbit is a CameraMouseOrbit; another kind is
    // passed over.
    if (auto* rig = engine::Scene::FindObjectOfType<vehicle::CameraRig>())
        if (auto* orbit = dynamic_cast<CameraMouseOrbit*>(rig->mouseOrbit())) orbit->SetTrailer();
    if (auto* nav = SceneComponent<NavigationCamera>("Assets/NavigationCamera")) nav->target = truck;
    callIfPresent("Assets/Weather", "WeatherTs", "SetWipers");

    // The new truck starts with its engine running and fuel on, and takes its gearbox mode from
    // the saved setting: "Auto" is automatic, anything else is manual.
    if (controller) {
        controller->engineRunning = true;
        controller->fuelInput = true;
        controller->automaticGear = Prefs::Gear.get() == "Auto";
    }
    SetActiveAt(gameObject(), "Detail", false);
    // SetNavTruck returns at once while this flag is set, so without clearing it the map would go
    // on showing the old truck.
    isNavTruckSet = false;
    SetNavTruck(Name);
    // Comes last, once the old truck and its map marker have been given up, so assets that only
    // they used can be released.
    engine::Resources::UnloadUnusedAssets();
}

// Rebuilds the truck's marker on the route map. The flag makes repeated calls cheap and is set
// only on success, so a call that fails is tried again next time.
void TruckList::SetNavTruck(const std::string& Truck) {
    if (isNavTruckSet) return;
    engine::GameObject* tractor = SceneObject("Assets/MenuNavigation/Tractor");
    if (!tractor) {
        engine::Debug::LogWarning("{}: the route map has no Assets/MenuNavigation/Tractor for the truck's marker",
                                  gameObject()->path());
        return;
    }
    for (engine::Transform* c : tractor->transform()->children())
        if (c->gameObject()->name() != "Shadow") c->gameObject()->SetActive(false);
    {
        // Copied to a separate list because detaching alters the children being walked. Shadow
        // belongs to the map and stays.
        std::vector<engine::GameObject*> old;
        for (engine::Transform* c : tractor->transform()->children())
            if (c->gameObject()->name() != "Shadow") old.push_back(c->gameObject());
        for (engine::GameObject* g : old) {
            g->transform()->SetParent(nullptr);
            engine::Destroy(g);
        }
    }
    engine::GameObject* marker = engine::GameObject::Create(Truck);
    marker->transform()->SetParent(tractor->transform(), false);
    // These values are relative to the tractor, so they are set after the marker is parented to
    // it.
    marker->transform()->setLocalScale({7, 7, 7});
    marker->transform()->setLocalPosition({0, 0, 3.94f});
    marker->transform()->setLocalEulerAngles({90, 0, 0});
    engine::GameObject* model = MakeDisplayModel("Truck/" + Truck, marker->transform(), Truck + " model", "UI");
    // The empty marker stays behind, but the flag is still false, so the next call clears it and
    // starts again.
    if (!model) return;
    marker->setLayer(engine::LayerMask::NameToLayer("UI"));
    isNavTruckSet = true;
}

}  // namespace game
