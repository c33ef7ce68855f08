// The driving scene at night as the window shows it: the sky and the fog go dark and the
// truck's switched-on head lights light the road ahead. With LONGHAUL_TEST_PICTURES set to
// a folder, the pictures are kept there for a look.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/cockpit/dashboard_buttons.h"
#include "packages/sky/sky_controller.h"
#include "packages/vehicle/car_controller.h"
#include "tests/frontend/game_view/drive_pictures_fixture.h"

namespace {

using namespace frontend;

class NightDrive : public gl_test::DrivePictures {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(loadDrive());
        startDriving(120);
    }

    // The scene's once-a-second routines (exposure and reflections by the time of day) catch up first.
    Picture draw(const char* name) {
        frames(70);
        return GameWindowTest::draw(name);
    }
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
