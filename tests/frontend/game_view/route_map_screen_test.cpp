// The current job in the window: the menu's Navigation page with the job's panel and the
// route map centred on the route, its line drawn and the tractor marker on it.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/time/datetime.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "tests/frontend/game_view/game_window_fixture.h"

namespace {

using namespace engine;
using frontend::Picture;

class RouteMapInTheWindow : public gl_test::GameWindowTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(showGame());
        Application::setPlatform(RuntimePlatform::Editor);  // no engine-start intro: the cockpit is up at once
        DateTime::setNowProvider([] { return DateTime::Make(2026, 12, 24, 12); });
        game::Prefs::FirstRun = false;
        game::Prefs::CurrentCity = std::string("Berlin");
        game::Prefs::Job::JobID = 1;
        game::Prefs::Job::Name = std::string("CurtainSide");
        game::Prefs::Job::From = std::string("Berlin");
        game::Prefs::Job::To = std::string("Leipzig");
        game::Prefs::Job::Km = 190;
        game::Prefs::Job::Reward = 2100.0f;
        loadMain();
    }
    void TearDown() override {
        GameWindowTest::TearDown();
        DateTime::setNowProvider(nullptr);
    }
};

bool routeOrange(const std::uint8_t* p) { return p[0] > 200 && p[1] > 110 && p[1] < 190 && p[2] < 90; }
bool tractorGreen(const std::uint8_t* p) { return p[0] < 110 && p[1] > 180 && p[2] > 70 && p[2] < 150; }

TEST_F(RouteMapInTheWindow, TheCurrentJobsRouteAndTheTractorAtItsProgress) {
    Scene::FindWithTag("MainCamera")->GetComponent<game::Init>()->_navYuzde = 40;
    auto* pause = static_cast<RectTransform*>(Scene::Find("UI/Pause")->transform());
    const Rect r = pause->screenRect();
    EventSystem::current().ClickAt({r.x + r.width / 2, r.y + r.height / 2});
    rt.StepFrames(5, 1.0f / 60);
    gl_test::keepPicture("route-map-menu", picture());
    GameObject* map = Scene::Find("UI/SettingsPanel/Navigation/Nav/RawImage");
    ASSERT_NE(map, nullptr) << "the menu opens on its Navigation page";
    ASSERT_NE(Scene::Find("UI/SettingsPanel/Navigation/Panel/CurrentJob"), nullptr);
    EXPECT_TRUE(Scene::Find("Assets/MenuNavigation/Tractor")->activeSelf());
    const Picture shown = picture();
    gl_test::keepPicture("route-map", shown);
    EXPECT_GT(count(shown, map, routeOrange), 400) << "Berlin to Leipzig drawn on the map";
    EXPECT_GT(count(shown, map, tractorGreen), 40) << "the tractor marker on the route";
    EXPECT_EQ(Debug::count(LogLevel::Error), 0);
}

}  // namespace
