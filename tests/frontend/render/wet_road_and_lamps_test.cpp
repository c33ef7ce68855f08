// How the weather shows on the ground: a wet road darker with the sun glaring on its water,
// and a lamp shining all round (the lightning's flash) lighting what lies within its reach.
// The pictures are kept with LONGHAUL_TEST_PICTURES=<folder>.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/shader.h"
#include "frontend/capture/screenshot.h"
#include "frontend/game_view/game_view.h"
#include "tests/frontend/gl/gl_test.h"

namespace {

using engine::Vector3;
using gl_test::Rgb;

// Runs from 0 to 765, the sum of three channels, so a margin of 60 is about 20 steps in each.
int brightness(Rgb c) { return c.r + c.g + c.b; }

// The stage is one flat road at height zero and a camera, with no light. Each test brings its own
// sun or lamp and then compares pictures of the same view that differ in one setting.
class WetRoadAndLamps : public gl_test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // The skip has only ended the base SetUp. Without this return the code below would go on
        // without a window.
        if (IsSkipped()) return;
        // seen() turns world points into screen pixels and looks them up in the read-back picture,
        // so the screen must have the window's size.
        engine::Screen::setNativeSize(width(), height(), 96);
        engine::Screen::SetResolution(width(), height(), false);
        view = frontend::GameView::Create();
        ASSERT_TRUE(view);
        engine::BuildPlane(plane, {200, 0, 200});
        auto* road = engine::GameObject::Create("Road");
        road->AddComponent<engine::MeshFilter>()->sharedMesh = &plane;
        // Holds a pointer to the member material, so later changes to asphalt show in the next
        // picture.
        road->AddComponent<engine::MeshRenderer>()->sharedMaterials.emplace_back(&asphalt);
        asphalt.setColor({0.3f, 0.3f, 0.32f, 1});
        asphalt.SetFloat("_Glossiness", 0.2f);
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    }
    // After a skipped SetUp the view is null and this does nothing.
    void TearDown() override { view.reset(); }

    // The up vector must not lie along the line of sight, or the rotation has no defined roll. A
    // view straight down therefore passes another one.
    void lookFrom(Vector3 from, Vector3 to, Vector3 up = Vector3::up()) {
        camera->transform()->SetPositionAndRotation(from, engine::Quaternion::LookRotation(to - from, up));
    }
    frontend::Picture draw(const std::string& name) {
        frontend::FrameTimer timer;
        view->draw(width(), height(), timer);
        frontend::Picture p = frontend::readBackBuffer(width(), height());
        gl_test::keepPicture(name, p);
        return p;
    }
    // The road's paint as the weather sets it on a dry day and in a full shower.
    void wetness(bool wet) {
        // Both values are written on each call, so wet and dry can follow each other in any order.
        // Until the first call the material has neither set by the fixture.
        asphalt.SetFloat("_GlossMapScale", wet ? 0.9f : 0.7f);
        asphalt.SetFloat("_OcclusionStrength", wet ? 0.2f : 0.5f);
    }
    // The picture's pixel where a point of the world shows.
    Rgb seen(const frontend::Picture& p, Vector3 world) {
        // Screen y counts from the bottom and picture rows from the top, hence the flip: in a
        // picture of 100 rows, y = 0 is row 99. The expectation doesn't stop the test, so the
        // clamp keeps the lookup inside the picture when the point is off it.
        Vector3 s = camera->WorldToScreenPoint(world);
        const int x = int(s.x), y = p.height - 1 - int(s.y);
        EXPECT_TRUE(x >= 0 && x < p.width && y >= 0 && y < p.height) << "off the picture";
        return gl_test::at(p, std::clamp(x, 0, p.width - 1), std::clamp(y, 0, p.height - 1));
    }

    engine::Runtime rt;
    std::unique_ptr<frontend::GameView> view;
    engine::Mesh plane;
    engine::Material asphalt;
    engine::Camera* camera = nullptr;
};

TEST_F(WetRoadAndLamps, AWetRoadIsDarkerWithTheSunGlaringOnItsWater) {
    auto* sun = engine::GameObject::Create("Sun");
    sun->transform()->setRotation(engine::Quaternion::Euler(30, 0, 0));  // low, shining along +z
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    // Where the sun's mirror image lies on the road: the camera looks back into it.
    const Vector3 glare{0, 0, 0};
    // The sun falls at 30 degrees along +z, so a flat road mirrors it upwards at 30 degrees along
    // +z, which is the direction (0, 0.5, 0.866). Standing 12 m out on that line, at (0, 6, 10.4),
    // puts the highlight at the origin.
    lookFrom(Vector3{0, 0.5f, 0.866f} * 12, glare);
    const Vector3 aside{4, 0, 3};  // nearer the camera, well off the glare

    // Not compared with anything: the pictures that are compared all come after a first frame.
    draw("road-first-frame");
    // Must come before the first wetness() call, as it is the baseline the dry road has to equal.
    const frontend::Picture plain = draw("road-no-wetness");
    wetness(false);
    const frontend::Picture dry = draw("road-dry");
    wetness(true);
    const frontend::Picture wet = draw("road-wet");

    for (Vector3 spot : {glare, aside})
        EXPECT_EQ(brightness(seen(dry, spot)), brightness(seen(plain, spot))) << "a dry road looks as it always has";
    // Integer arithmetic: a dry sum of 300 asks for a wet one below 225. This spot is kept off the
    // highlight, which would hide the darkening.
    EXPECT_LT(brightness(seen(wet, aside)), brightness(seen(dry, aside)) * 3 / 4) << "wet paint is darker";
    EXPECT_GT(brightness(seen(wet, glare)), brightness(seen(dry, glare)) + 60) << "the sun glares on the water";
}

TEST_F(WetRoadAndLamps, ARoadOfTheLowestPresetStillDarkensInTheRain) {
    auto* sun = engine::GameObject::Create("Sun");
    sun->transform()->setRotation(engine::Quaternion::Euler(50, 0, 0));
    sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;
    // The same material keeps its wetness values under the new shader. Only the darkening is
    // checked here, as a diffuse surface has no highlight to look for.
    asphalt.setShader(engine::Shader::Find("Mobile/Diffuse"));
    lookFrom({0, 8, -12}, {0, 0, 0});
    const Vector3 spot{0, 0, 0};

    draw("diffuse-road-first-frame");
    wetness(false);
    const frontend::Picture dry = draw("diffuse-road-dry");
    wetness(true);
    const frontend::Picture wet = draw("diffuse-road-wet");

    EXPECT_LT(brightness(seen(wet, spot)), brightness(seen(dry, spot)) * 3 / 4) << "wet paint is darker";
}

TEST_F(WetRoadAndLamps, ALampLightsTheRoadWithinItsRangeAndNothingBeyond) {
    // Night: no sun, only the faint ambient light.
    lookFrom({0, 40, 0}, {0, 0, 0}, Vector3::forward());
    auto* flash = engine::GameObject::Create("Flash");
    flash->transform()->setPosition({0, 2, 0});
    auto* lamp = flash->AddComponent<engine::Light>();
    lamp->type = engine::LightType::Point;
    lamp->range = 12;
    lamp->intensity = 4;
    // Measured from the lamp 2 m up, these lie 2.4, 6.3 and 18.1 m away, against a range of 12.
    const Vector3 under{1, 0, 1}, near{6, 0, 0}, beyond{18, 0, 0};

    // Only the lamp's switch changes between the two pictures, so any difference at a spot is the
    // lamp's light.
    lamp->setEnabled(false);
    const frontend::Picture dark = draw("lamp-off");
    lamp->setEnabled(true);
    const frontend::Picture lit = draw("lamp-on");

    EXPECT_GT(brightness(seen(lit, under)), brightness(seen(dark, under)) + 150) << "under the lamp";
    EXPECT_GT(brightness(seen(lit, near)), brightness(seen(dark, near)) + 20) << "half its range away";
    EXPECT_GT(brightness(seen(lit, under)), brightness(seen(lit, near))) << "fading with distance";
    // Exact equality: the light has to end at its range and not merely grow faint.
    EXPECT_EQ(brightness(seen(lit, beyond)), brightness(seen(dark, beyond))) << "out of its reach";
}

}  // namespace
