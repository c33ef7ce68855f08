// The driving scene at night as the window shows it: the sky and the fog go dark and the
// truck's switched-on head lights light the road ahead. With LONGHAUL_TEST_PICTURES set to
// a folder, the pictures are kept there for a look.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/application.h"
#include "engine/app/scene_manager.h"
#include "engine/content/content_scenes.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "frontend/game_view/game_view.h"
#include "game/cockpit/dashboard_buttons.h"
#include "packages/sky/sky_controller.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/settings.h"
#include "tests/frontend/gl/gl_test.h"
#include "tests/support/content_scene.h"

namespace {

using namespace frontend;
using gl_test::at;
using gl_test::Rgb;

class NightDrive : public gl_test::GlTest {
protected:
    NightDrive() {
        windowWidth = 640;
        windowHeight = 360;
        vehicle::Settings::Reset();
        engine::Application::setPlatform(engine::RuntimePlatform::Android);
    }
    ~NightDrive() override { vehicle::Settings::Reset(); }

    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        engine::Screen::setNativeSize(width(), height(), 96);
        engine::Screen::SetResolution(width(), height(), false);
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        frames(10);
        sky = engine::Scene::FindObjectOfType<sky::SkyController>();
        dashboard = engine::Scene::Find("UI/DashBoard")->GetComponent<game::DashboardButtons>();
        ASSERT_TRUE(sky && dashboard && dashboard->carController);
        // Past the engine-start intro, with the chase camera behind the truck.
        if (!dashboard->carController->engineRunning) dashboard->OnClick("StartEngine");
        frames(120);
        view = GameView::Create();
        ASSERT_TRUE(view);
    }
    void TearDown() override { view.reset(); }

    void frames(int n) { rt.StepFrames(n, 1.0f / 60.0f); }
    // The scene's once-a-second routines (exposure and reflections by the time of day) catch up first.
    Picture draw(const char* name) {
        frames(70);
        view->draw(width(), height(), timer);
        Picture p = readBackBuffer(width(), height());
        gl_test::keepPicture(name, p);
        return p;
    }
    // The mean brightness of a box of the picture (rows from the top).
    static float brightness(const Picture& p, int x0, int y0, int x1, int y1) {
        float sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgb c = at(p, x, y);
                sum += float(c.r + c.g + c.b) / 3;
            }
        return sum / float((x1 - x0) * (y1 - y0));
    }

    engine::Runtime rt;
    std::unique_ptr<GameView> view;
    FrameTimer timer;
    sky::SkyController* sky = nullptr;
    game::DashboardButtons* dashboard = nullptr;
};

TEST_F(NightDrive, TheSkyGoesDarkAndTheHeadLightsLightTheRoadAhead) {
    sky->setHour(12);
    sky->UpdateSunAndMoon();
    Picture day = draw("day");
    sky->setHour(23.5f);
    sky->UpdateSunAndMoon();
    Picture dark = draw("night");
    dashboard->OnClick("Headlight");
    ASSERT_TRUE(dashboard->carController->lowBeamHeadLightsOn);
    Picture lit = draw("night-low-beam");
    dashboard->OnClick("Headlight");
    ASSERT_TRUE(dashboard->carController->highBeamHeadLightsOn);
    Picture high = draw("night-high-beam");

    const int w = width(), h = height();
    float skyDay = brightness(day, 0, h / 5, w, h / 4), skyNight = brightness(dark, 0, h / 5, w, h / 4);
    EXPECT_LT(skyNight, skyDay / 4) << "the night sky is dark";
    EXPECT_GT(skyNight, 2) << "but not pitch black";
    // The road either side of the truck, from its nose to some way ahead.
    auto road = [&](const Picture& p) {
        return brightness(p, w * 3 / 10, h * 3 / 10, w * 4 / 10, h / 2) +
               brightness(p, w * 6 / 10, h * 3 / 10, w * 7 / 10, h / 2);
    };
    EXPECT_GT(road(lit), road(dark) + 20) << "the low beam lights the road";
    EXPECT_GT(road(high), road(lit) + 20) << "the high beam reaches further and brighter";
}

}  // namespace
