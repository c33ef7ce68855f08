// The weather and the cab's extra views as the window shows them: rain on the glass with the
// wipers sweeping at dusk, a lightning flash, the mirrors showing the trailer and the cab's
// navigation screen. With LONGHAUL_TEST_PICTURES set to a folder the pictures are kept there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/animation/animation.h"
#include "engine/assets/resources.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/weather/ligtning.h"
#include "game/weather/weather_ts.h"
#include "packages/sky/sky_controller.h"
#include "packages/vehicle/camera_rig.h"
#include "packages/vehicle/car_controller.h"
#include "tests/frontend/game_view/drive_pictures_fixture.h"

namespace {

using namespace frontend;
using gl_test::at;
using gl_test::Rgb;

class WeatherPictures : public gl_test::DrivePictures {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(loadDrive());
        weather = engine::Scene::Find("Assets/Weather")->GetComponent<game::WeatherTs>();
        rig = engine::Camera::main()->GetComponent<vehicle::CameraRig>();
        ASSERT_TRUE(weather && rig);
        truck = dashboard->carController->gameObject();
        startDriving(8 * 60);
    }

    // A shower at full strength from the next tick on.
    void rain(float strength) {
        weather->intensity = weather->currentIntensity = strength;
        weather->rainMinute = 0;
        frames(61);
        ASSERT_TRUE(weather->startRain);
        weather->SetRain(strength);
    }
    static float difference(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
        float sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgb p = at(a, x, y), q = at(b, x, y);
                sum += float(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3;
            }
        return sum / float((x1 - x0) * (y1 - y0));
    }
    // The screen box around a world point, in picture rows from the top; false off screen.
    bool boxAround(engine::Vector3 world, int half, int& x0, int& y0, int& x1, int& y1) const {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        int x = int(s.x), y = height() - int(s.y);
        x0 = x - half, x1 = x + half, y0 = y - half, y1 = y + half;
        return s.z > 0 && x0 >= 0 && y0 >= 0 && x1 <= width() && y1 <= height();
    }
    void dusk() {
        // The hour of the day whose light is halfway between day and night, this date.
        for (float h = 14; h < 20; h += 0.05f) {
            sky->setHour(h);
            sky->UpdateSunAndMoon();
            if (sky->dayNightBlend() < 0.5f) break;
        }
        frames(70);  // the exposure follows
    }

    game::WeatherTs* weather = nullptr;
    vehicle::CameraRig* rig = nullptr;
    engine::GameObject* truck = nullptr;
};

TEST_F(WeatherPictures, RainAtDuskPutsDropsOnTheGlassAndTheWipersSweepThem) {
    dusk();
    rig->SetMode(vehicle::CameraRig::Attached);
    frames(30);
    Picture dry = draw("cab-dusk-dry");
    rain(1);
    weather->wiperSpeed = 1;
    frames(60 + 40);
    engine::Animation* blade = weather->anmtr1.get();
    ASSERT_TRUE(blade && blade->gameObject()->activeSelf());
    EXPECT_GT(blade->time(), 0.1f);
    EXPECT_LT(blade->time(), 1.4f) << "mid-sweep";
    Picture wet = draw("cab-dusk-rain-wipers");
    const int w = width(), h = height();
    // The windscreen fills the upper middle of the cab view.
    EXPECT_GT(difference(dry, wet, w / 4, h / 6, w * 3 / 4, h / 2), 6) << "drops and blades on the glass";
    EXPECT_EQ(weather->RoadMaterials[0]->GetFloat("_GlossMapScale"), 0.7f + 0.2f);
}

TEST_F(WeatherPictures, ALightningFlashBrightensTheSky) {
    rain(1);
    frames(30);
    Picture before = draw("rain-before-flash");
    auto* lightning = engine::Scene::Find("Assets/Rain/Ligtning")->GetComponent<game::Ligtning>();
    ASSERT_NE(lightning, nullptr);
    lightning->brightness = sky->atmosphere.brightness;
    lightning->isSetFalse = false;
    for (int i = 0; i < 20 && sky->atmosphere.brightness != 2; ++i) {
        lightning->striking = true;  // held for the picture, whatever the counter says
        frames(1);
    }
    ASSERT_EQ(sky->atmosphere.brightness, 2);
    frames(1);
    lightning->striking = true;
    frames(1);
    Picture flash = draw("rain-lightning-flash");
    const int w = width(), h = height();
    EXPECT_GT(brightness(flash, 0, 0, w, h / 4), brightness(before, 0, 0, w, h / 4) + 4) << "the sky lights up";
}

TEST_F(WeatherPictures, TheMirrorsShowTheTrailerBehindTheTruck) {
    engine::Transform* mirror = truck->transform()->Find("Chassis/Head/MirrorLeft/Glass");
    ASSERT_NE(mirror, nullptr);
    // The driver's glance at the left mirror, close up so its glass fills the middle.
    rig->setEnabled(false);
    engine::Camera* eye = engine::Camera::main();
    eye->transform()->setPosition(mirror->position() - truck->transform()->forward() * 1.2f + truck->transform()->right() * 0.5f);
    eye->transform()->LookAt(mirror->position());
    eye->fieldOfView = 25;
    frames(12);
    Picture empty = draw("mirror-no-trailer");
    auto* model = dynamic_cast<engine::GameObject*>(engine::Resources::Load("Trailer/CurtainSide"));
    ASSERT_NE(model, nullptr);
    engine::GameObject* trailer = engine::Instantiate(model);
    trailer->transform()->setPosition(truck->transform()->position() - truck->transform()->forward() * 9);
    trailer->transform()->setRotation(truck->transform()->rotation());
    if (auto* body = trailer->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    frames(12);
    Picture towing = draw("mirror-trailer");
    const int w = width(), h = height();
    EXPECT_GT(difference(empty, towing, w * 2 / 5, h * 2 / 5, w * 3 / 5, h * 3 / 5), 8) << "the trailer shows in the mirror";
}

TEST_F(WeatherPictures, TheNavigationScreenShowsTheTruckFromAbove) {
    frames(30);
    Picture p = draw("cab-navigation-screen");
    auto* screen = static_cast<engine::RectTransform*>(engine::Scene::Find("UI/NavMask/Masked")->transform());
    engine::Rect r = screen->screenRect();
    const int x0 = int(r.x) + 4, x1 = int(r.x + r.width) - 4, y0 = height() - int(r.y + r.height) + 4, y1 = height() - int(r.y) - 4;
    ASSERT_LT(x0, x1);
    ASSERT_LT(y0, y1);
    // Not a blank or single-colour box: a road, the land beside it and the traffic on it.
    float lo = 255, hi = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            Rgb c = at(p, x, y);
            float v = float(c.r + c.g + c.b) / 3;
            lo = std::min(lo, v), hi = std::max(hi, v);
        }
    EXPECT_GT(hi - lo, 40);
    EXPECT_LT(brightness(p, x0, y0, x1, y1), 230) << "not the empty white texture";
}

}  // namespace
