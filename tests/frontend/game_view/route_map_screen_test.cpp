// The current job in the window: the menu's Navigation page with the job's panel and the
// route map centred on the route, its line drawn and the tractor marker on it.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/time/datetime.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "frontend/game_view/game_view.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "tests/frontend/gl/gl_test.h"
#include "tests/support/content_scene.h"

namespace {

using namespace engine;
using frontend::Picture;

// Loads the main scene with a job from Berlin to Leipzig, opens the menu by a click on the pause
// button and judges the route map by the colours of its pixels. SetUp creates the view, hooks it
// into the runtime's rendering and writes the job before the scene loads. The test then steps
// frames, reads the back buffer and counts matching pixels inside the map widget's window
// rectangle.
class RouteMapInTheWindow : public gl_test::GlTest {
protected:
    // The size is set in the constructor so that it is in place before GlTest::SetUp runs.
    RouteMapInTheWindow() {
        windowWidth = 1280;
        windowHeight = 720;
    }
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp does not end this one, so it has to return by itself before it
        // needs a window.
        if (IsSkipped()) return;
        view = frontend::GameView::Create();
        ASSERT_TRUE(view);
        Screen::setNativeSize(width(), height(), 96);
        // The hook draws through the view member, so the view must exist for as long as frames are
        // stepped.
        rt.render = [this] { view->draw(width(), height(), timer); };
        Application::setPlatform(RuntimePlatform::Editor);  // no engine-start intro: the cockpit is up at once
        // A fixed noon keeps the picture independent of the real clock. The provider is static and
        // would outlast the test, so TearDown takes it out again.
        DateTime::setNowProvider([] { return DateTime::Make(2026, 12, 24, 12); });
        game::Prefs::FirstRun = false;
        game::Prefs::CurrentCity = std::string("Berlin");
        game::Prefs::Job::JobID = 1;
        game::Prefs::Job::Name = std::string("CurtainSide");
        game::Prefs::Job::From = std::string("Berlin");
        game::Prefs::Job::To = std::string("Leipzig");
        game::Prefs::Job::Km = 190;
        game::Prefs::Job::Reward = 2100.0f;
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        // Waits for the transition object to disappear, for 600 frames or ten seconds of game time
        // at the most.
        for (int i = 0; i < 600 && Scene::Find("UI/Transition"); ++i) rt.StepFrames(1, 1.0f / 60);
    }
    void TearDown() override {
        view.reset();
        DateTime::setNowProvider(nullptr);
    }
    std::array<int, 4> windowRect(GameObject* widget) const {
        Rect r = static_cast<RectTransform*>(widget->transform())->screenRect();
        auto m = frontend::GameView::mapping(width(), height());
        // Window rows count downwards while the widget's rect grows upwards, so the top left
        // corner comes from yMax and the bottom right one from y.
        Vector2 a = m.toWindow({r.x, r.yMax()}), b = m.toWindow({r.xMax(), r.y});
        return {int(a.x), int(a.y), int(b.x), int(b.y)};
    }
    template <class Test>
    int count(const Picture& p, GameObject* widget, Test test) const {
        auto [l, t, r, b] = windowRect(widget);
        int n = 0;
        // Clamping to the picture keeps a widget that is partly outside from reading beyond its
        // pixels; one wholly outside counts zero.
        for (int y = std::max(0, t); y < std::min(p.height, b); ++y)
            for (int x = std::max(0, l); x < std::min(p.width, r); ++x) n += test(p.pixel(x, y));
        return n;
    }

    Runtime rt;
    std::unique_ptr<frontend::GameView> view;
    frontend::FrameTimer timer;
};

// Ranges rather than exact values allow for blended edges: 255, 150, 40 passes, while a yellow of
// 255, 220, 40 fails on green.
bool routeOrange(const std::uint8_t* p) { return p[0] > 200 && p[1] > 110 && p[1] < 190 && p[2] < 90; }
bool tractorGreen(const std::uint8_t* p) { return p[0] < 110 && p[1] > 180 && p[2] > 70 && p[2] < 150; }

TEST_F(RouteMapInTheWindow, TheCurrentJobsRouteAndTheTractorAtItsProgress) {
    Scene::FindWithTag("MainCamera")->GetComponent<game::Init>()->_navYuzde = 40;
    auto* pause = static_cast<RectTransform*>(Scene::Find("UI/Pause")->transform());
    const Rect r = pause->screenRect();
    EventSystem::current().ClickAt({r.x + r.width / 2, r.y + r.height / 2});
    rt.StepFrames(5, 1.0f / 60);
    // Kept ahead of the assertions, so there is a picture to look at even when the page did not
    // open.
    gl_test::keepPicture("route-map-menu", frontend::readBackBuffer(width(), height()));
    GameObject* map = Scene::Find("UI/SettingsPanel/Navigation/Nav/RawImage");
    ASSERT_NE(map, nullptr) << "the menu opens on its Navigation page";
    ASSERT_NE(Scene::Find("UI/SettingsPanel/Navigation/Panel/CurrentJob"), nullptr);
    EXPECT_TRUE(Scene::Find("Assets/MenuNavigation/Tractor")->activeSelf());
    const Picture shown = frontend::readBackBuffer(width(), height());
    gl_test::keepPicture("route-map", shown);
    EXPECT_GT(count(shown, map, routeOrange), 400) << "Berlin to Leipzig drawn on the map";
    EXPECT_GT(count(shown, map, tractorGreen), 40) << "the tractor marker on the route";
    EXPECT_EQ(Debug::count(LogLevel::Error), 0);
}

}  // namespace
