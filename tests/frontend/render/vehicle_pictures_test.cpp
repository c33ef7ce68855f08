// Every truck and trailer of the game's content, side on, on a plain stage under the noon
// sun, and at night with its lamps lit: the cab stands on its frame, the wheels are
// wheels, and the lamps glow where the lenses are. LONGHAUL_TEST_PICTURES=<folder> keeps
// the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "frontend/game_view/game_view.h"
#include "tests/frontend/gl/gl_test.h"

namespace {

using namespace frontend;
using engine::Color;
using engine::Vector3;
using gl_test::at;
using gl_test::Rgb;

// Takes the "name" of each entry in one list of a content source file. A missing file, key or name
// makes the JSON library throw, so the calling test fails instead of looping over nothing.
std::vector<std::string> modelNames(const char* file, const char* list) {
    std::ifstream in(engine::Resources::contentDirectory() + "/source/" + file);
    std::vector<std::string> names;
    const nlohmann::json doc = nlohmann::json::parse(in);
    for (const auto& m : doc.at(list)) names.push_back(m.at("name"));
    return names;
}

class VehiclePictures : public gl_test::GlTest {
protected:
    // gtest constructs the fixture before it calls SetUp, so the size is already in place when
    // GlTest::SetUp runs.
    VehiclePictures() {
        windowWidth = 640;
        windowHeight = 360;
    }
    void SetUp() override {
        GlTest::SetUp();
        // A skip inside GlTest::SetUp returns only from that function, so this one must stop by
        // itself before it touches the view.
        if (IsSkipped()) return;
        view = GameView::Create();
        ASSERT_TRUE(view);
        // Fog would tint the plain background, and isBackground() compares against its exact
        // colour.
        engine::RenderSettings::setFog(false);
        auto* sunObject = engine::GameObject::Create("Sun");
        // The light travels down and towards -x and +z, so it falls on the side that sideView()
        // looks at.
        sunObject->transform()->setRotation(engine::Quaternion::Euler(45, -60, 0));
        sun = sunObject->AddComponent<engine::Light>();
        sun->type = engine::LightType::Directional;
        auto* cameraObject = engine::GameObject::Create("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = background;
        // sideView() and row() both work with half of this angle, 20 degrees. Change it here and
        // both must follow.
        camera->fieldOfView = 40;
        auto* stage = engine::GameObject::Create("Stage");
        stage->transform()->setPosition({0, -0.76f, 0});
        // The stage objects are given pointers to the mesh and the paint, which is why both are
        // members and not locals of SetUp.
        engine::BuildPlane(floor, {80, 0, 80});
        stage->AddComponent<engine::MeshFilter>()->sharedMesh = &floor;
        stage->AddComponent<engine::MeshRenderer>()->sharedMaterials.emplace_back(&floorPaint);
        floorPaint.setColor({0.55f, 0.56f, 0.58f, 1});
    }
    // Also runs after a skipped SetUp, when view is still null and the reset does nothing.
    void TearDown() override { view.reset(); }

    // Side on from the vehicle's right, just far enough to take in length metres.
    void sideView(float length, float eyeHeight) {
        // The field of view is vertical, so the aspect widens it sideways. At 640 by 360, half the
        // picture spans tan(20°) * 1.78 = 0.647 m per metre of distance. A length of 9.5 needs
        // 4.75 / 0.647 = 7.34 m, and the 15 percent margin makes it 8.44. The distance and eye
        // height are stored for row(), so call this first.
        const float aspect = float(width()) / float(height());
        distance = length * 0.5f / (std::tan(20 * engine::Mathf::Deg2Rad) * aspect) * 1.15f;
        eye = eyeHeight;
        camera->transform()->setPosition({distance, eyeHeight, 0});
        camera->transform()->setRotation(engine::Quaternion::Euler(0, -90, 0));
    }
    // The picture row of a height in the vehicle's plane.
    int row(float y) const {
        // f is the focal length in pixels, about 495 for 360 rows. Rows count downwards: with the
        // truck's eye height of 1.7 and distance of 8.44, a height of 2.6 lands on row 127 and 0.2
        // on row 267. Parts nearer the camera than the plane x = 0 appear further from the middle
        // row than this says.
        const float f = float(height()) / 2 / std::tan(20 * engine::Mathf::Deg2Rad);
        return int(float(height()) / 2 - (y - eye) / distance * f);
    }
    Picture draw(const std::string& name) {
        view->draw(width(), height(), timer);
        Picture p = readBackBuffer(width(), height());
        gl_test::keepPicture(name, p);
        return p;
    }
    // Each channel may be off by up to 5 steps of 255, which leaves room for rounding. It compares
    // with the daytime constant and not with the camera's present colour, so it means nothing once
    // a test changes that colour.
    bool isBackground(Rgb c) const {
        return std::abs(c.r - int(background.r * 255)) < 6 && std::abs(c.g - int(background.g * 255)) < 6 &&
               std::abs(c.b - int(background.b * 255)) < 6;
    }
    static bool dark(Rgb c) { return c.r < 45 && c.g < 45 && c.b < 45; }

    // Returns null when the content has no such object, so callers must check. The loaded original
    // stays untouched, and the copy is the caller's to destroy before placing the next vehicle.
    engine::GameObject* place(const std::string& path) {
        engine::GameObject* original = engine::Resources::Load(path);
        if (!original) return nullptr;
        engine::GameObject* copy = engine::Instantiate(original);
        // Kept still on the stage: nothing here should fall or drive.
        if (auto* body = copy->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
        return copy;
    }

    engine::Runtime rt;
    std::unique_ptr<GameView> view;
    FrameTimer timer;
    engine::Camera* camera = nullptr;
    engine::Light* sun = nullptr;
    // Set by sideView() and read by row(). These starting values match no camera position.
    float distance = 10, eye = 1.5f;
    engine::Mesh floor;
    engine::Material floorPaint;
    const Color background{0.78f, 0.86f, 0.95f, 1};
};

TEST_F(VehiclePictures, EachTruckHasItsCabOnItsFrameAndStandsOnWheels) {
    for (const std::string& name : modelNames("trucks.json", "trucks")) {
        SCOPED_TRACE(name);
        engine::GameObject* truck = place("Truck/" + name);
        ASSERT_TRUE(truck);
        // Wheels on the stage.
        truck->transform()->setPosition({0, -0.24f, 0});
        sideView(9.5f, 1.7f);
        Picture p = draw("truck-" + name);
        const int w = width(), h = height();
        int cab = 0;
        // The camera looks along -x, so +z, the vehicle's front, is on the right of the picture.
        // Every second column is sampled, so more than 20 hits means over 40 columns, about 0.7 m
        // of cab at this distance.
        for (int x = w / 2; x < w; x += 2) cab += !isBackground(at(p, x, row(2.6f)));
        EXPECT_GT(cab, 20) << "the cab stands tall at the front";
        // Tyres: dark pixels near the stage under the front and under the back.
        auto tyres = [&](int x0, int x1) {
            int n = 0;
            // The band runs from row 267 to row 325 for this view. The min keeps it inside the
            // picture if a changed view pushes the lower edge past the bottom.
            for (int y = row(0.2f); y < std::min(h, row(-0.8f)); ++y)
                for (int x = x0; x < x1; ++x) n += dark(at(p, x, y));
            return n;
        };
        EXPECT_GT(tyres(w / 2, w), 200) << "a wheel under the front";
        EXPECT_GT(tyres(0, w / 2), 200) << "wheels under the back";
        // Removed at once, as no frame is stepped between pictures and the next truck would
        // otherwise be drawn together with this one.
        engine::DestroyImmediate(truck);
    }
}

TEST_F(VehiclePictures, EachTrailerShowsItsBodyOverItsWheels) {
    for (const std::string& name : modelNames("trailers.json", "trailers")) {
        SCOPED_TRACE(name);
        engine::GameObject* trailer = place("Trailer/" + name);
        ASSERT_TRUE(trailer);
        // A trailer's root rides higher than a truck's: wheels on the stage.
        trailer->transform()->setPosition({0, 0.96f, 0});
        // With a length of 16.5 the camera stands 14.7 m away, so the heights 1.5 and 0.3 used
        // below fall on rows 196 and 237.
        sideView(16.5f, 2.0f);
        Picture p = draw("trailer-" + name);
        const int w = width(), h = height();
        int body = 0, tyres = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgb c = at(p, x, y);
                body += !isBackground(c) && y < row(1.5f);
                tyres += dark(c) && y > row(0.3f) && x < w / 2;
            }
        // For 640 by 360 this asks for more than 3840 pixels.
        EXPECT_GT(body, w * h / 60) << "the body or its load stands above the deck";
        EXPECT_GT(tyres, 150) << "wheels under the back of the trailer (the picture's left)";
        engine::DestroyImmediate(trailer);
    }
}

TEST_F(VehiclePictures, TrafficComesInItsKindsAndPaints) {
    std::vector<std::string> cars;
    // The paint files share this folder but are not vehicles, so names holding "Paint" are left
    // out. A file Sedan2.json gives the name Sedan2, loaded as Traffic/Sedan2. The order of the
    // listing is unspecified, and nothing below depends on it.
    for (const auto& e : std::filesystem::directory_iterator(engine::Resources::contentDirectory() + "/resources/Traffic"))
        if (e.path().extension() == ".json" && e.path().stem().string().find("Paint") == std::string::npos)
            cars.push_back(e.path().stem().string());
    // Also keeps the test from passing on an empty list, where the loop would check nothing.
    EXPECT_GE(cars.size(), 10u) << "a few paints of each kind";
    for (const std::string& name : cars) {
        SCOPED_TRACE(name);
        engine::GameObject* car = place("Traffic/" + name);
        ASSERT_TRUE(car);
        car->transform()->setPosition({0, -0.76f, 0});
        // Lorries need the longer view. They are drawn smaller for it, yet must meet the same
        // pixel counts as the cars.
        sideView(name.starts_with("Lorry") ? 21 : 12, 1.5f);
        Picture p = draw("traffic-" + name);
        int body = 0, tyres = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) {
                body += !isBackground(at(p, x, y)) && y < row(0.3f);
                tyres += dark(at(p, x, y)) && y > row(-0.2f);
            }
        EXPECT_GT(body, 1500) << "a body above the wheels";
        EXPECT_GT(tyres, 100) << "wheels";
        engine::DestroyImmediate(car);
    }
}

TEST_F(VehiclePictures, AtNightTheSwitchedLampsGlowAtTheFrontAndTheBack) {
    sun->intensity = 0;
    engine::RenderSettings::setAmbientSkyColor({0.05f, 0.05f, 0.08f, 1});
    // Far below the thresholds of both lamp tests further down, so the empty sky can't count as a
    // glow.
    camera->backgroundColor = {0.02f, 0.02f, 0.05f, 1};
    engine::GameObject* truck = place("Truck/Volvo");
    ASSERT_TRUE(truck);
    // Switches the lamp objects themselves. The truck must have all four paths, since each result
    // of Find is used directly.
    auto lights = [&](bool on) {
        for (const char* lamp : {"Chassis/Lights/HeadLight", "Chassis/Lights/Brake", "Chassis/Lights/IndicatorLeft",
                                 "Chassis/Lights/IndicatorRight"})
            truck->transform()->Find(lamp)->gameObject()->SetActive(on);
    };
    auto glowing = [&](const Picture& p, int x0, int x1, auto test) {
        int n = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = x0; x < x1; ++x) n += test(at(p, x, y));
        return n;
    };
    auto warmWhite = [](Rgb c) { return c.r > 200 && c.g > 180 && c.b > 120; };
    auto red = [](Rgb c) { return c.r > 150 && c.g < 60 && c.b < 60; };
    // From ahead and to the right, then from behind and to the right.
    camera->transform()->setPosition({6, 1.2f, 10});
    // A heading of 210 degrees looks along (-0.5, -0.87) in x and z. From (6, 10) that crosses x =
    // 0 near z = -0.4, so the truck is in the middle. The rear view mirrors it.
    camera->transform()->setRotation(engine::Quaternion::Euler(0, 210, 0));
    // Drawn before lights() is first called, so the count of zero below also shows that the truck
    // arrives with its head lamps off.
    Picture frontOff = draw("night-front-off");
    lights(true);
    Picture frontOn = draw("night-front-on");
    EXPECT_EQ(glowing(frontOff, 0, width(), warmWhite), 0);
    EXPECT_GT(glowing(frontOn, 0, width(), warmWhite), 30) << "head lamps lit";
    camera->transform()->setPosition({6, 1.2f, -10});
    camera->transform()->setRotation(engine::Quaternion::Euler(0, -30, 0));
    // The lamps are still on from the front picture.
    Picture back = draw("night-back-on");
    EXPECT_GT(glowing(back, 0, width(), red), 20) << "brake lamps lit";
    lights(false);
    Picture backOff = draw("night-back-off");
    EXPECT_LT(glowing(backOff, 0, width(), red), 5);
}

}  // namespace
