// The driving scene's world as the window draws it, away from the truck: a city with its
// depot yard from a little above, and the open road with traffic on it. The pictures are
// kept with LONGHAUL_TEST_PICTURES=<folder>.
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "frontend/game_view/game_view.h"
#include "game/cockpit/dashboard_buttons.h"
#include "packages/vehicle/camera_rig.h"
#include "packages/vehicle/car_controller.h"
#include "packages/sky/sky_controller.h"
#include "tests/frontend/gl/gl_test.h"
#include "tests/support/content_scene.h"

namespace {

using namespace frontend;
using engine::Vector3;
using gl_test::at;
using gl_test::Rgb;

class WorldPictures : public gl_test::GlTest {
protected:
    WorldPictures() {
        windowWidth = 640;
        windowHeight = 360;
    }
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        engine::Screen::setNativeSize(width(), height(), 96);
        engine::Screen::SetResolution(width(), height(), false);
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        rt.StepFrames(10, 1.0f / 60.0f);
        if (auto* sky = engine::Scene::FindObjectOfType<sky::SkyController>()) {
            sky->setHour(11);
            sky->UpdateSunAndMoon();
        }
        rt.StepFrames(70, 1.0f / 60.0f);
        camera = engine::Scene::Find("Main Camera")->GetComponent<engine::Camera>();
        view = GameView::Create();
        ASSERT_TRUE(view);
    }
    void TearDown() override { view.reset(); }

    engine::GameObject* region(const std::string& name) {
        engine::Transform* map = engine::Scene::Find("Map")->transform();
        engine::Transform* r = map->Find(name);
        if (!r) r = map->Find("Cities/" + name);
        return r ? r->gameObject() : nullptr;
    }
    // The cockpit stays out of these pictures: only the world.
    void hideCockpit() {
        if (engine::GameObject* ui = engine::Scene::Find("UI")) ui->SetActive(false);
    }
    Picture look(Vector3 from, Vector3 to, const std::string& name) {
        hideCockpit();
        camera->transform()->SetPositionAndRotation(from, engine::Quaternion::LookRotation(to - from, Vector3::up()));
        view->draw(width(), height(), timer);
        Picture p = readBackBuffer(width(), height());
        gl_test::keepPicture(name, p);
        return p;
    }
    template <class Test>
    static int count(const Picture& p, int y0, int y1, Test test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < p.width; ++x) n += test(at(p, x, y));
        return n;
    }

    engine::Runtime rt;
    std::unique_ptr<GameView> view;
    FrameTimer timer;
    engine::Camera* camera = nullptr;
};

TEST_F(WorldPictures, ACityShowsItsBlocksAroundThePlazaAndItsDepotYard) {
    engine::GameObject* berlin = region("Berlin");
    ASSERT_TRUE(berlin);
    berlin->SetActive(true);
    const Vector3 depot = berlin->transform()->position() + Vector3{-80, 0, 70};
    Picture p = look(depot + Vector3{40, 20, -55}, depot + Vector3{0, 4, 10}, "city-depot");
    const int h = p.height;
    auto yellow = [](Rgb c) { return c.r > 170 && c.g > 140 && c.b < 90; };
    auto signBlue = [](Rgb c) { return c.b > 110 && c.r < 70 && c.g < 110; };
    EXPECT_GT(count(p, 0, h, yellow), 80) << "the loading place's marking and posts";
    EXPECT_GT(count(p, 0, h, signBlue), 150) << "the depot's blue sign and warehouse band";
    // Buildings stand out of the skyline: rows of the upper picture not all sky.
    auto notSky = [](Rgb c) { return !(c.b > c.r + 25 && c.b > 150); };
    EXPECT_GT(count(p, 0, h / 2, notSky), p.width * h / 2 / 8) << "buildings round the plaza reach into the sky";
}

TEST_F(WorldPictures, TheOpenRoadBendsThroughFieldsAndGrovesUnderASkyWithTraffic) {
    engine::GameObject* road = region("BerlinToLeipzig");
    ASSERT_TRUE(road);
    road->SetActive(true);
    engine::Transform* lane = road->transform()->Find("Lanes/Forward");
    ASSERT_TRUE(lane && lane->childCount() > 20);
    const Vector3 a = lane->GetChild(20)->position(), b = lane->GetChild(23)->position();
    // Cars ahead in both lanes.
    int placed = 0;
    for (const char* car : {"Traffic/Sedan2", "Traffic/Lorry", "Traffic/Van"}) {
        engine::GameObject* original = engine::Resources::Load(car);
        ASSERT_TRUE(original) << car;
        const Vector3 at = lane->GetChild(22 + placed * 2)->position();
        const Vector3 ahead = lane->GetChild(23 + placed * 2)->position();
        // Placed for the picture only: no frame runs after, so nothing drives them away.
        engine::Instantiate(original, at, engine::Quaternion::LookRotation(ahead - at, Vector3::up()));
        ++placed;
    }
    const Vector3 forward = (b - a).normalized();
    Picture p = look(a - forward * 12 + Vector3{0, 3.5f, 0}, a + forward * 60, "open-road");
    const int h = p.height, w = p.width;
    // The sky darkens upwards: its top row is deeper than the haze at the horizon.
    Rgb top = at(p, w / 2, 2), haze = at(p, w / 2, h / 2 - 20);
    EXPECT_LT(top.r + top.g, haze.r + haze.g - 40) << "a gradient, not a flat colour";
    // White lines, a little blue from the sky they reflect.
    auto marking = [](Rgb c) { return c.r > 140 && std::abs(c.r - c.g) < 14 && c.b - c.r < 32 && c.b >= c.r - 8; };
    auto asphalt = [](Rgb c) { return std::abs(c.r - c.b) < 14 && c.r > 35 && c.r < 110; };
    EXPECT_GT(count(p, h * 2 / 3, h, asphalt), w * h / 3 / 6) << "the road ahead";
    EXPECT_GT(count(p, h / 2, h, marking), 40) << "its lines";
    auto leaves = [](Rgb c) { return c.g > c.r + 10 && c.g > c.b + 10 && c.g < 140; };
    EXPECT_GT(count(p, h / 3, h * 2 / 3, leaves), 300) << "groves and fields beside the road";
}

TEST_F(WorldPictures, FromTheCabThePillarsRoofAndVisorLeaveTheWayAheadInView) {
    auto* dashboard = engine::Scene::Find("UI/DashBoard")->GetComponent<game::DashboardButtons>();
    ASSERT_TRUE(dashboard && dashboard->carController);
    // Where the rig's cab view puts the driver's eyes: in the cab's frame.
    engine::Transform* cab = dashboard->carController->transform()->Find("Chassis/Head");
    ASSERT_TRUE(cab);
    const vehicle::CameraRig rigDefaults;
    camera->transform()->SetPositionAndRotation(cab->TransformPoint(rigDefaults.cabOffset),
                                                cab->rotation() * engine::Quaternion::Euler(rigDefaults.cabPitch, 0, 0));
    hideCockpit();
    // The mirror glasses show what their own cameras see, sky included: this is about the cab.
    for (const char* mirror : {"MirrorLeft", "MirrorRight"})
        if (engine::Transform* m = cab->Find(mirror)) m->gameObject()->SetActive(false);
    view->draw(width(), height(), timer);
    Picture p = readBackBuffer(width(), height());
    gl_test::keepPicture("cab-view", p);
    // Through the windscreen: sky above the skyline, the plaza below it; the roof, the
    // pillars and the visor frame the view without closing it.
    auto sky = [](Rgb c) { return c.b > c.r + 25 && c.b > 140; };
    EXPECT_GT(count(p, p.height / 8, p.height / 3, sky), p.width * p.height / 40) << "the windscreen shows the way ahead";
    EXPECT_LT(count(p, p.height * 2 / 3, p.height, sky), p.width * p.height / 60) << "the ground ahead, under the skyline";
}

}  // namespace
