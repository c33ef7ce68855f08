// The truck preview of the menu, and the road from the menu into a drive and back.
#include <gtest/gtest.h>

#include <set>

#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/content/content_scenes.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/slider.h"
#include "engine/physics/collider.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/world/move_road.h"
#include "packages/traffic/traffic_car.h"
#include "game/cockpit/scene_calls.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/trailer.h"
#include "tests/game/menus/welcome_fixture.h"

namespace menus_test {
namespace {

using engine::GameObject;
using game::ChildAt;
using game::Prefs;

// Drives the Welcome scene through stored preferences and button clicks, then checks the objects
// and texts that result. Preferences are written before open(), because the preview is built from
// them as the scene loads. The tests cover the preview itself, the click on Play with its
// frame-by-frame load of Main, the return by Quit, and a load that a wrapping scene source
// refuses. The helper here answers false both for a missing wheel and for a wheel without an
// Animator.
bool spins(GameObject* model, const char* wheel) {
    GameObject* w = ChildAt(model, std::string("Wheel Models/") + wheel);
    return w && w->GetComponent<engine::Animator>();
}

// Runs the same checks for two trailers, reloading the menu for each so that the preview is
// rebuilt from the job name just stored. A job name of Tipper must give an object named
// Tipper(Clone).
TEST_F(WelcomeScene, ThePreviewShowsTheDrivenTruckDressedWithTheStoredJobsTrailer) {
    struct Case {
        const char* jobTrailer;
        const char* shown;
    };
    returningPlayer();
    Prefs::CurrentTruck = std::string("Volvo");
    Prefs::TruckTopColor = std::string("Blue");
    Prefs::TruckBottomColor = std::string("Blue");
    Prefs::TruckTopItem = 1;
    for (Case c : {Case{"", "Container(Clone)"}, {"Tipper", "Tipper(Clone)"}}) {
        Prefs::Job::Name = std::string(c.jobTrailer);
        open();
        GameObject* truck = menu()->truck.get();
        // A fatal assertion inside open() only leaves open(), not the test, so the pointer is
        // checked here before it is dereferenced.
        ASSERT_NE(truck, nullptr);
        EXPECT_EQ(truck->name(), "Volvo(Clone)");
        EXPECT_EQ(truck->transform()->parent()->gameObject()->name(), "Bg");
        // A still model: nothing of it drives, sounds or collides.
        EXPECT_EQ(truck->GetComponent<vehicle::CarController>(), nullptr);
        EXPECT_EQ(truck->GetComponent<engine::Rigidbody>(), nullptr);
        for (const char* gone : {"Wheel Colliders", "Sounds", "PlayerTraffic", "Chassis/Head/Interior"})
            EXPECT_EQ(ChildAt(truck, gone), nullptr) << gone;
        EXPECT_TRUE(spins(truck, "FL") && spins(truck, "RL"));
        EXPECT_FALSE(spins(truck, "FR")) << "only the wheels the camera sees turn";
        auto* head = game::ComponentAt<engine::Renderer>(truck, "Chassis/Head");
        ASSERT_NE(head, nullptr);
        // This compares pointers: the material must hold the very texture object that
        // Resources::Load returns for Blue, and a second copy with the same pixels would fail.
        EXPECT_EQ(head->sharedMaterial()->GetTexture("_DetailAlbedoMap"),
                  engine::Resources::Load<engine::Texture>("Truck/Colors/Blue"));
        EXPECT_EQ(ChildAt(truck, "Chassis/Head/Upgrade/Top")->transform()->childCount(), 1) << "the top item";

        GameObject* trailer = menu()->trailer();
        ASSERT_NE(trailer, nullptr);
        EXPECT_EQ(trailer->name(), c.shown);
        EXPECT_EQ(trailer->GetComponent<vehicle::Trailer>(), nullptr);
        EXPECT_EQ(trailer->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_EQ(ChildAt(trailer, "Wheel Colliders"), nullptr);
        EXPECT_TRUE(spins(trailer, "LF") && spins(trailer, "LM") && spins(trailer, "LR"));
        // Hitched as on the road: the kingpin over the coupling.
        engine::Vector3 hitch = ChildAt(truck, "Static/ConnectPoint")->transform()->position();
        engine::Vector3 kingpin = ChildAt(trailer, "Static/ConnectPoint")->transform()->position();
        // Only x and z are compared, each to within 0.001, so a difference in height between the
        // two points does not fail the test.
        EXPECT_NEAR(kingpin.x, hitch.x, 1e-3) << c.shown;
        EXPECT_NEAR(kingpin.z, hitch.z, 1e-3) << c.shown;
    }
    EXPECT_EQ(textAt("UI/Header/Profile/Name"), Prefs::Player.get());
    EXPECT_EQ(menu()->rt->width, 640);
    EXPECT_EQ(menu()->rt->height, 240);
    EXPECT_EQ(errors(), 0);
}

TEST_F(WelcomeScene, ATruckOrTrailerNoneOfTheGamesFallsBackToTheStarterRig) {
    returningPlayer();
    // Neither stored name belongs to a model of the game. Truck and trailer must each fall back,
    // to Renault and Container, rather than leave the preview empty.
    Prefs::CurrentTruck = std::string("Tatra");
    Prefs::Job::Name = std::string("Zeppelin");
    open();
    ASSERT_NE(menu()->truck.get(), nullptr);
    EXPECT_EQ(menu()->truck->name(), "Renault(Clone)");
    ASSERT_NE(menu()->trailer(), nullptr);
    EXPECT_EQ(menu()->trailer()->name(), "Container(Clone)");
}

TEST_F(WelcomeScene, PlayLoadsTheDriveBehindTheLoadingBarAndQuittingComesBackToTheMenu) {
    returningPlayer();
    Prefs::CurrentTruck = std::string("Scania");
    Prefs::Level = 3;
    open();
    EXPECT_EQ(textAt("UI/Header/Profile/LvlVal"), "3");
    button("Play")->OnClick();
    EXPECT_FALSE(shown("Bg")) << "the preview goes while the drive loads";
    // What the bar shows after each frame of the load, until the drive replaces the menu.
    std::vector<std::string> texts;
    std::vector<float> values;
    // Twenty frames is a ceiling, as the load is expected to show three. If it never finishes, the
    // loop still ends and the scene name check after it fails instead of the test hanging.
    for (int i = 0; i < 20 && sceneName() == "Welcome"; ++i) {
        step();
        // The step may just have replaced the menu and its loading screen, so the widgets are read
        // only while Welcome is still active.
        if (sceneName() != "Welcome") break;
        EXPECT_TRUE(shown("UI/LoadScreen"));
        texts.push_back(textAt("UI/LoadScreen/Panel/Slider/Fill Area/Fill/Text"));
        values.push_back(game::SceneComponent<engine::Slider>("UI/LoadScreen/Panel/Slider")->value());
    }
    ASSERT_EQ(sceneName(), "Main");
    // Text and slider advance together: from the first frame to the last the text rises by 60
    // points, from 11 to 71, and the slider by 0.60, from 0.15 to 0.75.
    EXPECT_EQ(texts, (std::vector<std::string>{"% 11", "% 41", "% 71"}));
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0], 0.15f);
    EXPECT_FLOAT_EQ(values[2], 0.75f);

    game::Init* init = game::SceneController();
    ASSERT_NE(init, nullptr);
    ASSERT_NE(init->truck.get(), nullptr);
    // The driven truck carries the plain name, while the preview's copy of the same truck is
    // called Scania(Clone).
    EXPECT_EQ(init->truck->name(), "Scania") << "the stored truck is driven";

    // A level gained on the road shows in the menu's header after quitting.
    Prefs::Level = 4;
    auto buttons = engine::Scene::FindObjectsOfType<game::DashboardButtons>(true);
    ASSERT_FALSE(buttons.empty());
    buttons.front()->OnClick("Quit");
    step(2);
    ASSERT_EQ(sceneName(), "Welcome");
    step();
    EXPECT_EQ(textAt("UI/Header/Profile/LvlVal"), "4");
    EXPECT_EQ(menu()->truck->name(), "Scania(Clone)");
}

TEST_F(WelcomeScene, TheLoadingTextStaysBetween11And99) {
    struct Case {
        float progress;
        const char* text;
    };
    // The cases fit progress times 100 plus 11, cut to a whole number and capped at 99: 0.005
    // gives 11.5 and shows 11, 0.5 gives 61, 0.88 gives 99, and 0.9 would give 101 but is held at
    // 99.
    for (Case c : {Case{0, "% 11"}, {0.005f, "% 11"}, {0.5f, "% 61"}, {0.88f, "% 99"}, {0.9f, "% 99"}, {1, "% 99"}})
        EXPECT_EQ(game::LoadingText(c.progress), c.text) << c.progress;
}

TEST_F(WelcomeScene, TheMenuRoadsTrafficCarsAreStillModelsThatOvertakeOneAtATime) {
    returningPlayer();
    open();
    auto* road = game::SceneComponent<game::MoveRoad>("Bg");
    ASSERT_NE(road, nullptr);
    ASSERT_EQ(road->trafficSpawned.size(), road->traffic.size());
    // Without this check two empty lists would count as equal sizes and the loop below would pass
    // without looking at a single car.
    ASSERT_FALSE(road->trafficSpawned.empty());
    for (const auto& copy : road->trafficSpawned) {
        EXPECT_EQ(copy->parent()->gameObject()->path(), "Bg/Traffic");
        EXPECT_EQ(copy->gameObject()->GetComponent<traffic::TrafficCar>(), nullptr);
        EXPECT_TRUE(copy->gameObject()->GetComponentsInChildren<engine::Collider>(true).empty());
    }
    int overtakes = 0;
    for (int i = 0; i < 6000 && overtakes == 0; ++i) {
        step();
        // The flag adds 1 as soon as a car is overtaking, which also ends the loop. At 60 frames
        // per second the 6000 frames are the 100 s named in the message.
        overtakes += road->isTrafficRunning;
    }
    EXPECT_GT(overtakes, 0) << "a car overtakes within 100 s";
    EXPECT_EQ(errors(), 0);
}

// The game's scenes, except that the driving scene cannot be built (a damaged content file).
class WithoutDrive : public engine::SceneSource {
public:
    explicit WithoutDrive(std::shared_ptr<engine::SceneSource> inner) : inner_(std::move(inner)) {}
    // Count, names and indexes pass through unchanged, so Main can still be found and requested;
    // the failure shows up only when it is built.
    int sceneCount() const override { return inner_->sceneCount(); }
    std::string nameAt(int i) const override { return inner_->nameAt(i); }
    int indexOf(const std::string& name) const override { return inner_->indexOf(name); }
    bool build(engine::Scene& scene, std::string& error) override {
        if (scene.name() == "Main") {
            error = "Main.json is damaged";
            return false;
        }
        return inner_->build(scene, error);
    }

private:
    // Shared ownership keeps the wrapped source alive for as long as this wrapper is in use.
    std::shared_ptr<engine::SceneSource> inner_;
};

TEST_F(WelcomeScene, ARefusedDriveBringsTheMenuBackInsteadOfAnEndlessLoadingBar) {
    returningPlayer();
    open();
    std::string error;
    auto content = engine::ContentScenes::Open(error);
    ASSERT_TRUE(content) << error;
    // The source is swapped only after open(), so the menu on screen came from the usual content.
    // The wrapper still builds Welcome if it is asked for again.
    engine::SceneManager::setSource(std::make_shared<WithoutDrive>(content));
    button("Play")->OnClick();
    step(8);
    EXPECT_EQ(sceneName(), "Welcome");
    EXPECT_FALSE(shown("UI/LoadScreen")) << "the loading bar goes";
    EXPECT_TRUE(shown("Bg")) << "and the preview comes back";
    EXPECT_TRUE(engine::Debug::contains("did not load"));
}

}  // namespace
}  // namespace menus_test
