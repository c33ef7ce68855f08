// The in-game menu on the game's own "Main" scene: the pause button opens it and stops the
// game clock, the close button puts it away and the clock speeds back up; Esc does both.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/content/content_scenes.h"
#include "engine/core/scene.h"
#include "engine/input/input_state.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/garage/truck_list.h"
#include "game/persistence/prefs.h"
#include "packages/posteffects/post_processing_behaviour.h"
#include "packages/vehicle/settings.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;

class MainSceneMenu : public testing_support::EngineTest {
protected:
    MainSceneMenu() { vehicle::Settings::Reset(); }
    ~MainSceneMenu() override { vehicle::Settings::Reset(); }

    void SetUp() override {
        Application::setPlatform(RuntimePlatform::Editor);  // no engine-start intro: the cockpit is in place
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        // The scene fades in from black first.
        for (int i = 0; i < 600 && Scene::Find("UI/Transition"); ++i) step();
        ASSERT_EQ(Scene::Find("UI/Transition"), nullptr);
        panel = SceneManager::GetActiveScene()->FindInScene("UI/SettingsPanel");
        ASSERT_NE(panel, nullptr);
    }
    // A click in the middle of the object, wherever it is on the screen.
    static GameObject* click(const std::string& path) {
        GameObject* target = Scene::Find(path);
        EXPECT_NE(target, nullptr) << path;
        if (!target) return nullptr;
        auto* rect = dynamic_cast<RectTransform*>(target->transform());
        Rect r = rect->screenRect();
        return EventSystem::current().ClickAt({r.x + r.width / 2, r.y + r.height / 2});
    }
    void runUntilNormalSpeed() {
        for (int i = 0; i < 600 && Time::timeScale() != 1; ++i) step();
    }
    void key() {
        InputState::current().pressKey(KeyCode::Escape);
        step();
        InputState::current().releaseKey(KeyCode::Escape);
        step();
    }

    GameObject* panel = nullptr;
};

TEST_F(MainSceneMenu, ThePauseButtonStopsTheClockAndTheCloseButtonResumesIt) {
    ASSERT_FALSE(panel->activeSelf());
    click("UI/Pause");
    ASSERT_TRUE(panel->activeInHierarchy()) << "nothing covers the pause button";
    EXPECT_EQ(Time::timeScale(), 0);
    const float stopped = Time::time();
    step(60);
    EXPECT_EQ(Time::time(), stopped);

    ASSERT_NE(Scene::Find("UI/Tutorial(Clone)"), nullptr) << "a first run: the greeting is up";
    click("UI/SettingsPanel/Header/Settings");
    ASSERT_NE(Scene::Find("UI/SettingsPanel/Settings"), nullptr) << "the tab shows its page";
    EXPECT_EQ(Scene::Find("UI/SettingsPanel/Navigation"), nullptr);
    click("UI/SettingsPanel/Settings/Resolution/50");
    EXPECT_TRUE(Scene::Find("UI/SettingsPanel/Settings/Resolution/50")->GetComponent<Toggle>()->isOn());
    EXPECT_FLOAT_EQ(game::Prefs::Resolution.get(), 2);
    game::Prefs::Bloom = false;
    game::Prefs::ColorGrading = false;
    click("UI/SettingsPanel/Settings/Bloom/On");
    EXPECT_TRUE(game::Prefs::Bloom);
    EXPECT_NE(Scene::FindWithTag("MainCamera")->GetComponent<posteffects::PostProcessingBehaviour>(), nullptr)
        << "the driving scene's controller switched its post effects on";

    click("UI/SettingsPanel/Header/Resume");
    EXPECT_FALSE(panel->activeSelf());
    runUntilNormalSpeed();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Time::fixedDeltaTime(), vehicle::Settings::current().fixedTimeStep);
    step(10);
    EXPECT_GT(Time::time(), stopped);
    EXPECT_EQ(errors(), 0);
}

TEST_F(MainSceneMenu, OpeningRefreshesThePagesThroughTheGameOwnBoardAndGarage) {
    Transform* list = panel->transform()->Find("Garage/Garage");
    ASSERT_NE(list, nullptr);
    auto* garage = list->gameObject()->GetComponent<game::TruckList>();
    ASSERT_NE(garage, nullptr);
    ASSERT_FALSE(garage->isNavTruckSet);
    click("UI/Pause");
    ASSERT_TRUE(panel->activeInHierarchy());
    EXPECT_TRUE(garage->isNavTruckSet) << "the route map's marker wears the driven truck";
    EXPECT_FALSE(Debug::contains("has no method")) << "every page call finds its target";
    EXPECT_EQ(errors(), 0);
}

TEST_F(MainSceneMenu, EscapeOpensTheMenuAndClosesItAgainEveryTime) {
    // The menu's own close button answers Esc too: the press that opens the menu must not
    // reach it, on the first opening or any later one.
    for (int round = 1; round <= 3; ++round) {
        key();
        ASSERT_TRUE(panel->activeSelf()) << "opening " << round;
        EXPECT_EQ(Time::timeScale(), 0);
        key();
        ASSERT_FALSE(panel->activeSelf()) << "closing " << round;
        runUntilNormalSpeed();
        EXPECT_EQ(Time::timeScale(), 1);
    }
}

}  // namespace
