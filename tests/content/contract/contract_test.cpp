// What the game's code finds in its content by path, name, tag and layer: every scene
// loads, and the objects and resources the code looks up are there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/scene_manager.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/canvas.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/button.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/rect_transform.h"
#include "game/cockpit/cockpit_button.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_dashboard_inputs.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/menu/menu_change.h"
#include "game/menu/menu_enable.h"
#include "game/menu/on_settings_enable.h"
#include "game/menu/setting_menu_buttons.h"
#include "game/persistence/custom.h"
#include "game/persistence/keys.h"
#include "game/scene/init.h"
#include "game/world/load_map.h"
#include "packages/posteffects/post_processing_profile.h"
#include "packages/sky/sky_controller.h"
#include "packages/traffic/traffic_lane.h"
#include "packages/traffic/traffic_spawner.h"
#include "game/cameras/camera_mouse_orbit.h"
#include "game/cockpit/guide_arrow.h"
#include "packages/vehicle/camera_rig.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/press_area.h"
#include "packages/vehicle/steering_wheel.h"
#include "packages/vehicle/trailer.h"
#include "packages/vehicle/wheel.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;

// Each name is the last part of a resource path, so "Daf" is loaded as "Truck/Daf". A new model is
// covered only once its name is added here.
const std::vector<std::string> Trucks = {"Renault", "Daf", "Iveco", "Volvo", "Ford", "Mercedes", "Scania"};
// The space at the end of "Refrigerated " belongs to the name and so to the path
// "Trailer/Refrigerated ". Trimming it would ask for a different resource.
const std::vector<std::string> Trailers = {"CurtainSide", "Container", "FoodTank",  "CementTank",
                                           "Refrigerated ", "Woods",   "FlatBed",   "CarTransporter",
                                           "OpenTop",      "Gooseneck", "Tipper",   "Overweight"};

// Shared lookups for the tests below. A test that inspects a scene calls load first, then at for a
// path from the scene's roots and under for a path relative to an object it already holds. Tests
// that inspect only models and other resources skip load and start from Resources::Load.
class Content : public testing_support::EngineTest {
protected:
    // The loader answers with an error text, and an empty one means success. The ASSERT returns
    // from this helper only, so after a failed load the calling test records the failure and still
    // runs on.
    void load(const std::string& scene) {
        ASSERT_EQ(testing_support::LoadContentScene(scene), "");
    }
    // Active or not, from the roots of the scene.
    static GameObject* at(const std::string& path) { return SceneManager::GetActiveScene()->FindInScene(path); }
    // The root is dereferenced at once and must not be null. The result is a Transform, null when
    // the path does not exist, so callers go through gameObject() to reach components.
    static Transform* under(GameObject* root, const std::string& path) { return root->transform()->Find(path); }
};

// Walks the content's own scene list, so a scene added to that list is covered without a change
// here.
TEST_F(Content, EverySceneOfTheBuildListLoadsCleanly) {
    std::string error;
    auto scenes = ContentScenes::Open(error);
    ASSERT_TRUE(scenes) << error;
    // An ASSERT, because the next three lines read indices 0 to 2 and need at least three scenes.
    // More scenes may follow them.
    ASSERT_GE(scenes->sceneCount(), 3);
    // The position counts as well as the name: these three scenes must stay first and in this
    // order.
    EXPECT_EQ(scenes->nameAt(0), "Startup");
    EXPECT_EQ(scenes->nameAt(1), "Welcome");
    EXPECT_EQ(scenes->nameAt(2), "Main");
    for (int i = 0; i < scenes->sceneCount(); ++i) {
        if (scenes->nameAt(i) == "Sample") continue;  // made of the runner's own sample behaviours
        // Declared inside the loop, so each scene loads under its own Runtime, which is destroyed
        // before the next pass. The scene source is set again after each new Runtime and before
        // the load that needs it.
        Runtime fresh;
        SceneManager::setSource(scenes);
        EXPECT_TRUE(SceneManager::LoadSceneNow(i)) << scenes->nameAt(i);
    }
    // Read once after the loop, so this check fails without naming a scene, while a failed load
    // above prints the scene's name.
    EXPECT_EQ(errors(), 0);
}

// The first loop reports every missing path in one run. The checks after it dereference the same
// objects directly and rely on those paths being there.
TEST_F(Content, TheDrivingSceneHasEveryObjectTheCodeLooksUp) {
    load("Main");
    // The paths must match the scene letter for letter, including "SteeeringWheel" with its three
    // e's. Correcting the spelling on one side alone breaks the lookup.
    for (const char* path :
         {"UI/Transition", "UI/debug", "UI/DashBoard/Fuel/Radial", "UI/DashBoard/TruckDamage/Radial",
          "UI/DashBoard/NavPercentage", "UI/DashBoard/Nav/Text/KmLeft", "UI/DashBoard/InCam/KmLeft",
          "UI/DashBoard/BottomBg/CurrentJob", "UI/DashBoard/BottomBg/CargoDamage",
          "UI/Controls/SteeeringWheel/Steering Wheel", "Truck/Renault/TrafficSpawner",
          "Truck/Arrow", "Assets/Ads/RewardedVideo", "Map/Cities", "Map/LoadMap", "Areas"})
        EXPECT_NE(at(path), nullptr) << path;
    EXPECT_NE(at("UI")->GetComponent<Canvas>(), nullptr);
    EXPECT_NE(at("UI/Transition")->GetComponent<Image>(), nullptr);
    EXPECT_NE(at("UI/debug")->GetComponent<Text>(), nullptr);
    // The object is found although it is switched off, because at also searches inactive objects.
    // activeSelf reads the object's own flag, so this asks how the object itself is saved, not
    // whether a parent hides it.
    EXPECT_FALSE(at("UI/debug")->activeSelf());
    EXPECT_FALSE(at("Assets/Ads/RewardedVideo")->activeSelf());
    for (const char* gauge : {"UI/DashBoard/Fuel/Radial", "UI/DashBoard/TruckDamage/Radial", "UI/DashBoard/NavPercentage"})
        EXPECT_NE(at(gauge)->GetComponent<Image>(), nullptr) << gauge;
    for (const char* label : {"UI/DashBoard/Nav/Text/KmLeft", "UI/DashBoard/InCam/KmLeft", "UI/DashBoard/BottomBg/CurrentJob"})
        EXPECT_NE(at(label)->GetComponent<Text>(), nullptr) << label;
    EXPECT_NE(at("UI/Controls/SteeeringWheel/Steering Wheel")->GetComponent<vehicle::SteeringWheel>(), nullptr);

    // Found by tag rather than by path, so the camera may move in the hierarchy as long as it
    // keeps its tag.
    GameObject* camera = Scene::FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    // All four components must sit on the one tagged object. They are looked up before the loop
    // starts, so a missing one does not keep the others from being checked.
    for (bool has : {camera->GetComponent<Camera>() != nullptr, camera->GetComponent<AudioListener>() != nullptr,
                     camera->GetComponent<game::Init>() != nullptr, camera->GetComponent<vehicle::CameraRig>() != nullptr})
        EXPECT_TRUE(has);
    EXPECT_NE(Scene::FindWithTag("SpawnPoint"), nullptr);
    GameObject* spawner = at("Truck/Renault/TrafficSpawner");
    ASSERT_NE(spawner, nullptr);
    // The component alone is not enough: its list of car templates must have at least one entry.
    EXPECT_FALSE(spawner->GetComponent<traffic::TrafficSpawner>()->carTemplates.empty());
    // Looked up by type here, wherever it sits in the scene. The test of the sky dome further down
    // pins the same component type to a path.
    auto* sky = Scene::FindObjectOfType<sky::SkyController>();
    ASSERT_NE(sky, nullptr);
    // The reference must be set before the next line follows it to the light and reads its type.
    ASSERT_TRUE(sky->lightSource);
    EXPECT_EQ(sky->lightSource->GetComponent<Light>()->type, LightType::Directional);
}

TEST_F(Content, TheDrivingSceneHasItsStartButtonExtraButtonsServicePanelOrbitAndArrow) {
    load("Main");
    // The path is tested for null before the component is read, so a missing object fails its own
    // entry by name instead of ending the run. The same form is used for the labels below.
    for (const char* button : {"UI/StartEngine", "UI/OtherButtons", "UI/OtherButtons/Wiper", "UI/OtherButtons/Hazard",
                               "UI/OtherButtons/StartEngine", "UI/RepairGas/Bg/Pay", "UI/RepairGas/Bg/Watch"})
        EXPECT_NE(at(button) ? at(button)->GetComponent<Button>() : nullptr, nullptr) << button;
    for (const char* label : {"UI/RepairGas/Bg/Text", "UI/RepairGas/Bg/Pay/Text", "UI/RepairGas/Bg/Watch/Text"})
        EXPECT_NE(at(label) ? at(label)->GetComponent<Text>() : nullptr, nullptr) << label;
    // These objects must exist but be saved switched off. "UI/OtherButtons/Wiper" is in the button
    // list above as well, so it needs its Button even while inactive.
    for (const char* hidden : {"UI/StartEngine", "UI/RepairGas", "UI/OtherButtons/Wiper"})
        EXPECT_FALSE(at(hidden)->activeSelf()) << hidden;
    auto* orbit = Scene::FindWithTag("MainCamera")->GetComponent<game::CameraMouseOrbit>();
    ASSERT_NE(orbit, nullptr);
    // Compares addresses: the orbit must refer to the very PressArea on "UI/Controls/OrbitArea".
    // Another PressArea elsewhere in the scene would not do.
    EXPECT_EQ(orbit->orbitArea.get(), at("UI/Controls/OrbitArea")->GetComponent<vehicle::PressArea>());
    EXPECT_NE(at("Truck/Arrow")->GetComponent<game::GuideArrow>(), nullptr);
    auto* buttons = at("UI/DashBoard")->GetComponent<game::DashboardButtons>();
    // The field refers to the Image on the hazard object, not to the Button that the first loop
    // found on that same object.
    EXPECT_EQ(buttons->hazardButton.get(), at("UI/OtherButtons/Hazard")->GetComponent<Image>());
}

// Follows the menu from the pause button to the settings panel, then to its four pages, the
// header's tabs and finally each option. Later steps use references taken from earlier ones, which
// is why those are asserted first.
TEST_F(Content, TheDrivingSceneHasItsSkyDomePauseButtonAndInGameMenu) {
    load("Main");
    EXPECT_NE(at("Assets/Sky Dome")->GetComponent<sky::SkyController>(), nullptr);
    EXPECT_NE(at("Assets/Sky Dome/Light")->GetComponent<Light>(), nullptr);

    GameObject* pause = at("UI/Pause");
    ASSERT_NE(pause, nullptr);
    EXPECT_NE(pause->GetComponent<Button>(), nullptr);
    ASSERT_NE(pause->GetComponent<KeyShortcut>(), nullptr);
    EXPECT_EQ(pause->GetComponent<KeyShortcut>()->action, "Menu");
    auto* menu = pause->GetComponent<game::MenuEnable>();
    ASSERT_NE(menu, nullptr);
    // An ASSERT, because the next line reads the clip's name through this reference.
    ASSERT_TRUE(menu->song);
    EXPECT_EQ(menu->song->name(), "MenuSong") << "the clip the front-end synthesises";
    // The reference must lead to this exact object, and the object must start switched off.
    EXPECT_EQ(menu->MenuNav.get(), at("Assets/MenuNavigation"));
    EXPECT_FALSE(at("Assets/MenuNavigation")->activeSelf());

    GameObject* panel = at("UI/SettingsPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    // Its four references are tied to their paths here, then serve as the search roots for the
    // rest of the test. A wrong reference would make the later lookups search the wrong page.
    auto* opening = panel->GetComponent<game::OnSettingsEnable>();
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->nav.get(), at("UI/SettingsPanel/Navigation"));
    EXPECT_EQ(opening->settings.get(), at("UI/SettingsPanel/Settings"));
    EXPECT_EQ(opening->controls.get(), at("UI/SettingsPanel/Controls"));
    EXPECT_EQ(opening->garage.get(), at("UI/SettingsPanel/Garage"));
    // The header's fields share their names with the page references of the panel, but they are
    // checked as tabs: objects that can be clicked, not pages.
    auto* header = at("UI/SettingsPanel/Header")->GetComponent<game::MenuChange>();
    ASSERT_NE(header, nullptr);
    // Each tab needs an Image and a Button of its own and also a child named "Image" with a second
    // Image component.
    for (GameObject* tab : {header->nav.get(), header->settings.get(), header->controls.get(), header->garage.get()}) {
        ASSERT_NE(tab, nullptr);
        EXPECT_NE(tab->GetComponent<Image>(), nullptr) << tab->path();
        EXPECT_NE(tab->GetComponent<Button>(), nullptr) << tab->path();
        EXPECT_NE(under(tab, "Image")->gameObject()->GetComponent<Image>(), nullptr) << tab->path();
    }
    EXPECT_TRUE(header->navSelected && header->settingsSelected && header->controlsSelected && header->garageSelected);
    EXPECT_NE(at("UI/SettingsPanel/Header/Resume")->GetComponent<Button>(), nullptr);

    GameObject* nav = opening->nav.get();
    for (const char* label : {"Panel/Profile/Panel/Balance", "Panel/Profile/Panel/Experience", "Panel/Header/Name"})
        EXPECT_NE(under(nav, label)->gameObject()->GetComponent<Text>(), nullptr) << label;
    EXPECT_NE(under(nav, "Panel/Profile/Panel/Logo/Ring")->gameObject()->GetComponent<Image>(), nullptr);
    // The logo has to be a RawImage, unlike the ring above it, which is an Image. One type does
    // not satisfy a lookup for the other.
    EXPECT_NE(under(nav, "Panel/Profile/Panel/Logo/Mask/Logo")->gameObject()->GetComponent<RawImage>(), nullptr);
    EXPECT_NE(under(opening->garage.get(), "Garage"), nullptr);

    // One row for each toggle: the page to search, the path below that page, and the text its
    // SettingMenuButtons must hold in Button. The row with "Gear/Auto" finds that object under the
    // controls page and expects "GearAutomatic".
    struct Option {
        GameObject* page;
        const char* path;
        const char* action;
    };
    // The action texts are written out because they do not follow from the paths:
    // "Controllers/Steering" goes with "ControllerSteer" and "ImageEffects/On" with "ColorOn". A
    // new option needs a row here to be covered.
    const Option options[] = {
        {opening->controls.get(), "Controllers/Button", "ControllerButton"},
        {opening->controls.get(), "Controllers/Tilt", "ControllerTilt"},
        {opening->controls.get(), "Controllers/Steering", "ControllerSteer"},
        {opening->controls.get(), "Gear/Auto", "GearAutomatic"},
        {opening->controls.get(), "Gear/Manual", "GearManual"},
        {opening->settings.get(), "Resolution/100", "Res100"},
        {opening->settings.get(), "Resolution/75", "Res75"},
        {opening->settings.get(), "Resolution/50", "Res50"},
        {opening->settings.get(), "Graphics/Low", "QualityLow"},
        {opening->settings.get(), "Graphics/Medium", "QualityMedium"},
        {opening->settings.get(), "Graphics/High", "QualityHigh"},
        {opening->settings.get(), "Shadows/On", "ShadowOn"},
        {opening->settings.get(), "Shadows/Off", "ShadowOff"},
        {opening->settings.get(), "Grass/On", "GrassOn"},
        {opening->settings.get(), "Grass/Off", "GrassOff"},
        {opening->settings.get(), "ImageEffects/On", "ColorOn"},
        {opening->settings.get(), "ImageEffects/Off", "ColorOff"},
        {opening->settings.get(), "Bloom/On", "BloomOn"},
        {opening->settings.get(), "Bloom/Off", "BloomOff"},
    };
    for (const Option& o : options) {
        // Adds the option's path to any failure in this pass, since the checks below do not name
        // it themselves.
        SCOPED_TRACE(o.path);
        GameObject* g = under(o.page, o.path)->gameObject();
        auto* toggle = g->GetComponent<Toggle>();
        ASSERT_NE(toggle, nullptr);
        // The group is the component on the toggle's direct parent. "Gear/Auto" and "Gear/Manual"
        // therefore share the one on "Gear", and a toggle moved under another parent must change
        // its group too.
        EXPECT_EQ(toggle->group(), g->transform()->parent()->gameObject()->GetComponent<ToggleGroup>());
        ASSERT_NE(g->GetComponent<game::SettingMenuButtons>(), nullptr);
        EXPECT_EQ(g->GetComponent<game::SettingMenuButtons>()->Button, o.action);
    }
    // The two sliders carry the same SettingMenuButtons component as the toggles but have no
    // Toggle or group, so they get a shorter loop of their own.
    for (auto [page, path, action] : {std::tuple{opening->controls.get(), "Sensitivity/Slider", "Sensitivity"},
                                      std::tuple{opening->settings.get(), "Sound/Slider", "Sound"}}) {
        GameObject* g = under(page, path)->gameObject();
        EXPECT_NE(g->GetComponent<Slider>(), nullptr) << path;
        EXPECT_EQ(g->GetComponent<game::SettingMenuButtons>()->Button, action);
    }
    // The time of day is a plain Button, neither a toggle nor a slider, yet it reports through the
    // same component with the action "Time".
    GameObject* time = under(opening->settings.get(), "DayTime/Time")->gameObject();
    EXPECT_NE(time->GetComponent<Button>(), nullptr);
    EXPECT_EQ(time->GetComponent<game::SettingMenuButtons>()->Button, "Time");
    EXPECT_EQ(errors(), 0);
}

// The English name of a city is the key to all its objects. For a city called Berlin the test
// would look for "Map/Cities/Berlin", "Areas/Cities/Berlin", "Areas/DeliverAreas/Berlin",
// "Areas/SpawnPoints/Berlin" and "Map/LoadMap/BerlinLoad", so a rename must reach every one of
// them.
TEST_F(Content, EveryCityHasItsRegionDepotZoneDeliveryBaySpawnPointsAndLoadTrigger) {
    load("Main");
    for (const auto& c : game::Custom::AllCities) {
        const std::string city(c.english);
        SCOPED_TRACE(city);
        GameObject* region = at("Map/Cities/" + city);
        ASSERT_NE(region, nullptr);
        EXPECT_NE(under(region, "Grass"), nullptr);
        // The name occurs twice in this path, once for the region and once joined to "Repair". For
        // Berlin it reads "Cities/Berlin/BerlinRepair/Jobs".
        Transform* depot = under(at("Map"), "Cities/" + city + "/" + city + "Repair/Jobs");
        ASSERT_NE(depot, nullptr);
        EXPECT_TRUE(depot->gameObject()->GetComponent<BoxCollider>()->isTrigger);
        auto* zone = at("Areas/Cities/" + city)->GetComponent<BoxCollider>();
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->isTrigger);
        GameObject* bay = at("Areas/DeliverAreas/" + city);
        ASSERT_NE(bay->GetComponent<BoxCollider>(), nullptr);
        EXPECT_NE(under(bay, "ParkPoint"), nullptr);
        GameObject* truckSpawn = at("Areas/SpawnPoints/" + city + "/TruckSpawn");
        GameObject* trailerSpawn = at("Areas/SpawnPoints/" + city + "/TrailerSpawn");
        // Both points are needed at once: the distance below and the volume check further down
        // read their positions.
        ASSERT_TRUE(truckSpawn && trailerSpawn);
        // Far enough apart that a trailer placed at its point never lands in the truck.
        EXPECT_GT(Vector3::Distance(truckSpawn->transform()->position(), trailerSpawn->transform()->position()), 14);
        // This local hides the fixture's load() until the end of the loop body, so no scene can be
        // loaded by that name in here.
        GameObject* load = at("Map/LoadMap/" + city + "Load");
        ASSERT_NE(load, nullptr);
        EXPECT_NE(load->GetComponent<game::LoadMap>(), nullptr);
        auto* volume = load->GetComponent<BoxCollider>();
        EXPECT_TRUE(volume->isTrigger);
        // Both spawn points must lie inside the city's load volume. As they are also more than 14
        // apart, moving either point or shrinking the box can break one of these checks.
        EXPECT_TRUE(volume->bounds().Contains(truckSpawn->transform()->position()));
        EXPECT_TRUE(volume->bounds().Contains(trailerSpawn->transform()->position()));
    }
}

// Covers the road regions between cities. The names are taken from the map itself, so a new region
// is tested as soon as it is added.
TEST_F(Content, RoadsJoinNeighboursAtTwoToFourMinutesAndEveryRegionHasItsTrigger) {
    load("Main");
    int roads = 0;
    // Looks at the direct children of "Map" only. Any child other than the two containers skipped
    // below counts as a road region and must have grass, a road, two lanes and a trigger.
    for (Transform* region : at("Map")->transform()->children()) {
        const std::string name = region->gameObject()->name();
        if (name == "Cities" || name == "LoadMap") continue;
        SCOPED_TRACE(name);
        EXPECT_NE(region->Find("Grass"), nullptr);
        Transform* road = region->Find("Road");
        ASSERT_NE(road, nullptr);
        auto* surface = road->gameObject()->GetComponent<BoxCollider>();
        ASSERT_NE(surface, nullptr);
        EXPECT_GE(surface->size.x, 8);  // a truck with its trailer, with room to pass
        // At 80 km/h, two to four minutes.
        EXPECT_GE(surface->size.z, 2700);
        // 80 km/h is about 22.2 m/s, which gives 2667 m in two minutes and 5333 m in four. The
        // limits are those lengths rounded slightly inwards, to 2700 and 5300.
        EXPECT_LE(surface->size.z, 5300);
        // The trigger is paired with its region by name: "BremenToBerlin" needs
        // "Map/LoadMap/BremenToBerlinLoad".
        EXPECT_NE(at("Map/LoadMap/" + name + "Load"), nullptr);
        for (const char* lane : {"Lanes/Forward", "Lanes/Backward"}) {
            Transform* l = region->Find(lane);
            ASSERT_NE(l, nullptr) << lane;
            EXPECT_NE(l->gameObject()->GetComponent<traffic::TrafficLane>(), nullptr) << lane;
        }
        ++roads;
    }
    // Without this count a map with no road regions would pass, because the loop would have
    // nothing to check.
    EXPECT_GE(roads, 9);
    ASSERT_NE(at("Ground"), nullptr);
    EXPECT_NE(at("Ground")->GetComponent<BoxCollider>(), nullptr);
}

// Loads each truck as a resource, without a scene, and holds them all to one hierarchy of child
// names.
TEST_F(Content, TruckModelsCarryWhatTheGameLooksUp) {
    // Paths are relative to the root of the model, and every truck needs every one of them. A path
    // added here must exist in all seven models.
    const char* paths[] = {"Chassis/Body", "Chassis/Head", "Chassis/Upgrade/Middle", "Chassis/Upgrade/Bottom",
                           "Chassis/Head/Upgrade/Top", "Chassis/Head/Interior/Interior", "Chassis/Head/Interior/Wheel",
                           "Chassis/Head/Interior/Wiper", "Chassis/Head/Interior/Wiper/Rain",
                           "Chassis/Head/Interior/Wiper/Wiper1", "Chassis/Head/Interior/Wiper/Wiper2",
                           "Chassis/Lights/IndicatorLeft", "Chassis/Lights/IndicatorRight", "Chassis/Lights/Brake",
                           "Chassis/Lights/Reverse", "Chassis/Lights/HeadLight/Head", "Chassis/Lights/HeadLight/Projector",
                           "Chassis/Shadow", "Static/ConnectPoint", "Sounds/Stick", "Sounds/Blinker", "Sounds/Horn",
                           "Sounds/AirBrake", "Sounds/BrakeOff", "Sounds/Retarder", "Sounds/Reverse", "PlayerTraffic",
                           "Wheel Colliders", "Wheel Models", "All Contact Particles", "All Audio Sources", "CameraPos",
                           "COM"};
    std::vector<float> lengths;
    for (const std::string& name : Trucks) {
        SCOPED_TRACE(name);
        GameObject* t = Resources::Load("Truck/" + name);
        ASSERT_NE(t, nullptr);
        for (const char* p : paths) EXPECT_NE(under(t, p), nullptr) << p;
        EXPECT_NE(t->GetComponent<Rigidbody>(), nullptr);
        EXPECT_NE(t->GetComponent<vehicle::CarController>(), nullptr);
        EXPECT_EQ(t->tag(), "Player");
        // A tag belongs to a single object and is not taken from the parent, so the body is
        // checked separately from the root.
        EXPECT_EQ(under(t, "Chassis/Body")->gameObject()->tag(), "Player");
        EXPECT_EQ(under(t, "PlayerTraffic")->gameObject()->tag(), "PlayerTraffic");
        for (const char* r : {"Chassis/Body", "Chassis/Head", "Chassis/Head/Interior/Interior", "Chassis/Head/Interior/Wheel"})
            EXPECT_NE(under(t, r)->gameObject()->GetComponent<MeshRenderer>(), nullptr) << r;
        const auto wheels = t->GetComponentsInChildren<vehicle::Wheel>(true);
        // Four is the minimum, so models with more wheels pass. Trailers are held to an exact
        // number instead.
        EXPECT_GE(wheels.size(), 4u);
        for (auto* w : wheels) {
            EXPECT_NE(w->GetComponent<WheelCollider>(), nullptr);
            // Collider and visible wheel are paired by name: a wheel object called LF needs "Wheel
            // Models/LF". Renaming only one of the two breaks the pair.
            EXPECT_NE(under(t, "Wheel Models/" + w->gameObject()->name()), nullptr);
        }
        // Collects the length of the body's collider for the comparison after the loop, so each
        // body needs a BoxCollider.
        lengths.push_back(under(t, "Chassis/Body")->gameObject()->GetComponent<BoxCollider>()->size.z);
    }
    // std::unique drops only neighbouring duplicates, so equal lengths must first be sorted next
    // to each other. Lengths 5, 6, 5 become 5, 5, 6, and unique then returns an end one short of
    // the real one, which fails the check. The floats are compared exactly.
    std::sort(lengths.begin(), lengths.end());
    EXPECT_EQ(std::unique(lengths.begin(), lengths.end()), lengths.end()) << "each model has its own size";
}

TEST_F(Content, TrailerModelsCarryWhatTheGameLooksUp) {
    for (const std::string& name : Trailers) {
        // The quotes make the trailing space of "Refrigerated " visible in a failure message.
        SCOPED_TRACE("'" + name + "'");
        GameObject* t = Resources::Load("Trailer/" + name);
        ASSERT_NE(t, nullptr);
        for (const char* p : {"Chassis/Body", "Chassis/Shadow", "Chassis/Lights/IndicatorLeft",
                              "Chassis/Lights/IndicatorRight", "Chassis/Lights/Brake", "Chassis/Lights/Reverse",
                              "Wheel Colliders", "Wheel Models/LF", "Wheel Models/LM", "Wheel Models/LR",
                              "Static/ConnectPoint"})
            EXPECT_NE(under(t, p), nullptr) << p;
        EXPECT_EQ(t->tag(), "Trailer");
        EXPECT_NE(t->GetComponent<Rigidbody>(), nullptr);
        EXPECT_NE(t->GetComponent<ConfigurableJoint>(), nullptr);
        EXPECT_NE(t->GetComponent<vehicle::Trailer>(), nullptr);
        EXPECT_NE(under(t, "Chassis/Body")->gameObject()->GetComponent<MeshRenderer>(), nullptr);
        // Exactly six, so an extra wheel fails as well as a missing one.
        EXPECT_EQ(t->GetComponentsInChildren<vehicle::Wheel>(true).size(), 6u);
    }
}

// Builds resource paths from the game's own tables, so a row added to a table without its resource
// fails here.
TEST_F(Content, PaintsItemsAndTheOtherResourcesExist) {
    for (const char* paint : {"Red", "Yellow", "Orange", "Green", "Blue"})
        EXPECT_NE(Resources::Load<Texture>(std::string("Truck/Colors/") + paint), nullptr) << paint;
    for (const auto& p : game::Keys::InitialTruckPaints) {
        if (std::string(p.paint) == "Grey") continue;  // the bare colour, no texture
        EXPECT_NE(Resources::Load<Texture>(std::string("Truck/Colors/") + p.paint), nullptr) << p.paint;
    }
    // Joins a folder name to the table whose item numbers name the resources in it. The span lets
    // tables of different lengths share one loop.
    struct Slot {
        const char* name;
        std::span<const game::Custom::UpgradePos> table;
    };
    // The slot name and the item number make the path: a row with item 3 in the top table needs
    // "Truck/Upgrade/Top/3".
    for (const Slot& s : {Slot{"Top", game::Custom::TopItemsPos}, Slot{"Middle", game::Custom::MiddleItemsPos},
                          Slot{"Bottom", game::Custom::BottomItemsPos}})
        for (const auto& row : s.table)
            EXPECT_NE(Resources::Load(std::string("Truck/Upgrade/") + s.name + "/" + std::to_string(row.item)), nullptr)
                << s.name << " " << row.item;
    // Top items carry one more requirement than the other two slots: a child named "Light".
    for (const auto& row : game::Custom::TopItemsPos)
        EXPECT_NE(under(Resources::Load("Truck/Upgrade/Top/" + std::to_string(row.item)), "Light"), nullptr);

    GameObject* tutorial = Resources::Load("Tutorial");
    ASSERT_NE(tutorial, nullptr);
    Transform* welcome = under(tutorial, "Start/Page1/Shadow/Welcome");
    ASSERT_NE(welcome, nullptr);
    EXPECT_NE(welcome->gameObject()->GetComponent<Text>(), nullptr);
    EXPECT_NE(Resources::Load("ParkSpot"), nullptr);
    EXPECT_NE(Resources::Load("Navigation"), nullptr);
    // The type is part of the request. The plain Load calls above ask for a GameObject, while this
    // one asks for a profile.
    EXPECT_NE(Resources::Load<posteffects::PostProcessingProfile>("PostProfile"), nullptr);
    EXPECT_EQ(errors(), 0);
}

// Works from two roots, the dashboard and the controls. It first checks the widgets by path and
// then the components on each root that hold references to them.
TEST_F(Content, TheCockpitHasEveryWidgetItsButtonsControlsAndGaugesName) {
    load("Main");
    GameObject* dashboard = at("UI/DashBoard");
    GameObject* controls = at("UI/Controls");
    ASSERT_NE(dashboard, nullptr);
    ASSERT_NE(controls, nullptr);
    for (const char* image : {"Fuel/Radial", "Fuel/Message/Image", "TruckDamage/Radial", "Headlights Button", "LeftIndicator",
                              "RightIndicator", "RPM/RPMNeedle", "KmhNeedle"})
        EXPECT_NE(under(dashboard, image)->gameObject()->GetComponent<Image>(), nullptr) << image;
    for (const char* label : {"Fuel/Message/Image/Text", "Change Camera Button/Text", "Speed", "SpeedType", "Gear", "Hour"})
        EXPECT_NE(under(dashboard, label)->gameObject()->GetComponent<Text>(), nullptr) << label;
    for (const char* button : {"Fuel/FuelRunOut", "TruckDamage/Wreck", "Headlights Button", "Change Camera Button", "StartStop",
                               "OtherButtons", "Quit"})
        EXPECT_NE(under(dashboard, button)->gameObject()->GetComponent<Button>(), nullptr) << button;
    // "Fuel/Message" is switched off, yet the image and text inside it were found above: under
    // also reaches children of an inactive parent.
    for (const char* hidden : {"Fuel/Message", "Fuel/FuelRunOut", "TruckDamage/Wreck"})
        EXPECT_FALSE(under(dashboard, hidden)->gameObject()->activeSelf()) << hidden;

    auto* buttons = dashboard->GetComponent<game::DashboardButtons>();
    ASSERT_NE(buttons, nullptr);
    // Only tests that the references are set. The fuel gauge below is checked more strictly,
    // against the exact Image it must refer to.
    EXPECT_TRUE(buttons->Headlights && buttons->leftIndicator && buttons->rightIndicator);
    auto* gauges = dashboard->GetComponent<game::RCC_DashboardInputs>();
    ASSERT_NE(gauges, nullptr);
    EXPECT_EQ(gauges->FuelGuage.get(), under(dashboard, "Fuel/Radial")->gameObject()->GetComponent<Image>());
    EXPECT_TRUE(gauges->RPMNeedle && gauges->KmhNeedle && gauges->KMHLabel && gauges->GearLabel && gauges->Hour &&
                gauges->SpeedType);

    // The three groups must offer a horn and both signals under the same child names, so one loop
    // builds paths such as "Button/Horn" and "Accelerometer/SignalLeft".
    for (const char* group : {"Button", "Accelerometer", "SteeeringWheel"}) {
        EXPECT_NE(under(controls, std::string(group) + "/Horn")->gameObject()->GetComponent<vehicle::HoldButton>(), nullptr);
        for (const char* signal : {"/SignalLeft", "/SignalRight"}) {
            // The signal is turned into a std::string first because two character pointers cannot
            // be joined with a plus sign.
            GameObject* face = under(controls, group + std::string(signal))->gameObject();
            EXPECT_NE(face->GetComponent<Image>(), nullptr) << group << signal;
            EXPECT_NE(face->GetComponent<game::CockpitButton>(), nullptr) << group << signal;
        }
    }
    for (const char* relay : {"CC/CC", "Gear", "ManualGear/Up", "ManualGear/Down", "ConnectTrailer"})
        EXPECT_NE(under(controls, relay)->gameObject()->GetComponent<game::CockpitButton>(), nullptr) << relay;
    EXPECT_NE(under(controls, "CC/CC")->gameObject()->GetComponent<Image>(), nullptr);
    EXPECT_NE(under(controls, "Gear/img"), nullptr);
    EXPECT_NE(under(controls, "Gear/Text")->gameObject()->GetComponent<Text>(), nullptr);
    // Find returns the base type Transform, so the cast checks that the object really has a
    // RectTransform. A missing object also gives null and fails.
    EXPECT_NE(dynamic_cast<RectTransform*>(under(controls, "ManualGear/Down")), nullptr);
    EXPECT_FALSE(under(controls, "ConnectTrailer")->gameObject()->activeSelf());
    EXPECT_NE(under(controls, "OrbitArea")->gameObject()->GetComponent<vehicle::PressArea>(), nullptr);

    auto* mobile = controls->GetComponent<game::RCC_MobileButtons>();
    ASSERT_NE(mobile, nullptr);
    EXPECT_TRUE(mobile->gasButton && mobile->brakeButton && mobile->airButton && mobile->leftButton &&
                mobile->rightButton && mobile->steeringWheel && mobile->ccButton && mobile->gearButton);
    // Being set is not enough for the wheel: the reference must lead to the SteeringWheel at this
    // path.
    EXPECT_EQ(mobile->steeringWheel.get(),
              under(controls, "SteeeringWheel/Steering Wheel")->gameObject()->GetComponent<vehicle::SteeringWheel>());
    for (auto* b : {mobile->brakeButton.get(), mobile->airButton.get()})
        EXPECT_GT(b->transform()->childCount(), 0) << "the face that the tilt scheme mirrors";
    EXPECT_EQ(errors(), 0);
}

// Visits two scenes in one test, so each lookup depends on which load came last.
TEST_F(Content, TheSplashHasItsPanelsAndTheMenuItsPlayButton) {
    load("Startup");
    for (const char* panel : {"Canvas/load01", "Canvas/load02", "Canvas/load03"})
        EXPECT_NE(at(panel)->GetComponent<CanvasGroup>(), nullptr) << panel;
    // A second Runtime is made before the second scene is loaded and lives to the end of the test.
    // From the next line on, at searches "Welcome".
    Runtime fresh;
    load("Welcome");
    // The whole label is compared, so a change of wording or of the encoding in which this source
    // is saved makes the check fail.
    EXPECT_EQ(at("UI/Buttons/Play/Text")->GetComponent<Text>()->text, "开始驾驶");
}

}  // namespace
