// The whole picture path: world, post effects, scale-up, UI and text, read back from the
// window as a screenshot is.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/render/primitives.h"
#include "frontend/gl/mesh_cache.h"
#include "frontend/render/frame_compositor.h"
#include "frontend/render/scene_renderer.h"
#include "frontend/text/text_renderer.h"
#include "frontend/ui/ui_renderer.h"
#include "gl_test.h"

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Rect;
using engine::Vector3;
using gl_test::at;
using gl_test::Rgb;
using namespace frontend;

// Each picture takes the same route: the world is rendered into an offscreen target, the
// compositor brings that to the window with the post effects, and the UI goes on top. Tests vary
// the settings or the materials and compare pixels.
class Screenshot : public gl_test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // The skip in the base SetUp does not end this function; without a context nothing below
        // could be created.
        if (IsSkipped()) return;
        scene = SceneRenderer::Create();
        compositor = FrameCompositor::Create();
        ui = UiRenderer::Create();
        text = TextRenderer::Create();
        ASSERT_TRUE(scene && compositor && ui && text);
        engine::BuildBox(cubeMesh, Vector3::one());
        // Points at the cache's own entry, so mesh 1 must stay in the cache while frames are
        // drawn.
        cube = &meshes.upload(1, 1, cubeMesh);
    }

    // Grey ground, a red box ahead, a blue sky; the camera stands level at 2 m.
    SceneFrame world() {
        // Items refer to the fixture's materials by address, so a test that changes boxMat before
        // drawing changes the box.
        SceneFrame f;
        f.camera = cameraView({0, 2, -2}, Quaternion::identity(), 60, float(width()) / float(height()), 0.3f, 200);
        f.camera.background = skyColour;
        // A unit cube stretched to 200 x 1 x 200 and centred at -0.5, which puts its top face at
        // height 0.
        f.items.push_back({cube, &groundMat, Matrix4x4::TRS({0, -0.5f, 40}, {}, {200, 1, 200}), false});
        // Two metres high and centred at 1, the box stands on the ground with its top level with
        // the camera. It must stay the last item, because the night test removes it with pop_back.
        f.items.push_back({cube, &boxMat, Matrix4x4::TRS({0, 1, 8}, Quaternion::Euler(0, 30, 0), {2, 2, 2})});
        return f;
    }

    // renderScale divides the window size: 2 renders a 320 x 240 window at 160 x 120. The UI is
    // drawn after present, so neither the scale nor the post effects touch the label.
    Picture draw(float renderScale, const PostSettings& post, bool withLabel) {
        RenderTarget& target = compositor->worldTarget(scaledRenderSize(width(), height(), renderScale));
        scene->render(world(), target);
        compositor->present(post, width(), height());
        UiBatch batch;
        if (withLabel) {
            text->beginFrame();
            // The panel goes into the batch before the text, so that the glyphs lie over it.
            batch.addQuad(nullptr, panel, {}, {0.05f, 0.05f, 0.1f, 1});
            TextStyle s;
            s.fontSize = 24;
            s.color = Color::white();
            s.alignment = TextAnchor::MiddleLeft;
            // The tag colours only the two characters inside it and the rest keeps the style's
            // white, which lets a test count the two colours separately.
            text->addText(batch, "<color=green>速度</color> 80 KM", s, label);
        }
        ui->draw(batch, width(), height());
        return readBackBuffer(width(), height());
    }

    const Color skyColour{0.4f, 0.6f, 0.9f, 1};
    const Rect panel{10, 10, 220, 56};
    // Lies wholly inside the panel, leaving a margin of at least 8 pixels on each side where stray
    // glyph pixels can be found.
    const Rect label{20, 18, 200, 40};
    SurfaceMaterial groundMat{.shader = SurfaceShader::Diffuse, .color = {0.5f, 0.5f, 0.5f, 1}};
    SurfaceMaterial boxMat{.color = {0.9f, 0.1f, 0.1f, 1}};
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<FrameCompositor> compositor;
    std::unique_ptr<UiRenderer> ui;
    std::unique_ptr<TextRenderer> text;
    engine::Mesh cubeMesh;
    MeshCache meshes;
    const GpuMesh* cube = nullptr;
};

TEST_F(Screenshot, ShowsSkyGroundBoxAndTheLabelInsideItsRectangle) {
    Picture p = draw(1, {}, true);
    ASSERT_EQ(p.width, width());

    std::set<int> colours;
    for (int y = 0; y < p.height; y += 2)
        for (int x = 0; x < p.width; x += 2) {
            Rgb c = at(p, x, y);
            // Packs the three channels into one integer, a byte each, so that the set counts
            // distinct colours.
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 30u) << "the picture is nearly uniform";

    Rgb sky = at(p, width() - 10, 10);  // rows from the top: the flip worked
    // The sky colour times 255: 0.4 gives 102, 0.6 gives 153 and 0.9 gives 229.5, so the default
    // post settings must leave it unchanged.
    EXPECT_NEAR(sky.r, 102, 2);
    EXPECT_NEAR(sky.g, 153, 2);
    EXPECT_NEAR(sky.b, 230, 2);
    Rgb ground = at(p, width() / 2, height() - 5);
    EXPECT_NEAR(ground.r, ground.g, 3);
    EXPECT_LT(ground.b, 200);

    int red = 0;
    // Only the middle third in each direction is searched, columns 106 to 212 and rows 80 to 159
    // at 320 x 240, where the box stands.
    for (int y = height() / 3; y < height() * 2 / 3; ++y)
        for (int x = width() / 3; x < width() * 2 / 3; ++x) {
            Rgb c = at(p, x, y);
            if (c.r > 100 && c.g < 60 && c.b < 60) ++red;
        }
    EXPECT_GT(red, 200) << "the lit box is missing";

    int green = 0, white = 0, strayInPanel = 0;
    for (int y = int(panel.y); y < int(panel.yMax()); ++y)
        for (int x = int(panel.x); x < int(panel.xMax()); ++x) {
            Rgb c = at(p, x, y);
            bool isGreen = c.g > 70 && c.g > c.r + 40 && c.g > c.b + 40;
            bool isWhite = c.r > 170 && c.g > 170 && c.b > 170;
            if (label.Contains(float(x), float(y))) {
                green += isGreen;
                white += isWhite;
            } else if (isGreen || isWhite || c.r > 60) {
                ++strayInPanel;
            }
        }
    EXPECT_GT(green, 30) << "the green caption is missing";
    EXPECT_GT(white, 30) << "the white number is missing";
    EXPECT_EQ(strayInPanel, 0) << "text outside its rectangle";
}

TEST_F(Screenshot, ReducedRenderResolutionIsScaledUpToTheWholeWindow) {
    Picture full = draw(1, {}, false);
    Picture half = draw(2, {}, false);
    EXPECT_EQ(compositor->worldTarget(scaledRenderSize(width(), height(), 2)).width(), width() / 2);
    // Probes in the sky and on the ground, away from the box, whose edges would differ between the
    // two resolutions.
    for (auto [x, y] : {std::pair{5, 5}, {width() - 5, height() - 5}, {5, height() - 5}}) {
        Rgb a = at(full, x, y), b = at(half, x, y);
        EXPECT_NEAR(a.r, b.r, 6) << x << "," << y;
        EXPECT_NEAR(a.g, b.g, 6) << x << "," << y;
        EXPECT_NEAR(a.b, b.b, 6) << x << "," << y;
    }
}

TEST_F(Screenshot, ExposureBrightensByStops) {
    // The sky is the camera's clear colour, so it shows the exposure alone.
    Picture plain = draw(1, {.exposure = 0}, false);
    Picture brighter = draw(1, {.exposure = 0.5f}, false);
    Rgb a = at(plain, width() - 10, 10), b = at(brighter, width() - 10, 10);
    // Half a stop multiplies by the square root of 2, about 1.41: red goes from 102 to 144 and
    // green from 153 to 216, while blue would reach 325 and is cut to 255.
    EXPECT_NEAR(b.r, a.r * std::sqrt(2.0f), 3);
    EXPECT_NEAR(b.g, a.g * std::sqrt(2.0f), 3);
    EXPECT_EQ(b.b, 255);  // saturates
}

TEST_F(Screenshot, BloomSpillsLightAroundBrightSurfaces) {
    // Unlit at 4, the box is well above the bloom threshold of 1, while the sky's channels stay
    // below it.
    boxMat = {.shader = SurfaceShader::Unlit, .color = {4, 4, 4, 1}};
    Picture plain = draw(1, {.bloom = false}, false);
    Picture bloom = draw(1, {.bloom = true, .bloomThreshold = 1, .bloomIntensity = 1}, false);
    // Just above the glowing box, whose top is level with the camera: sky in the plain picture.
    int brighter = 0;
    const int y = height() / 2 - 4;
    // Counts how many of the 40 columns around the middle gain more than 10 in red; over half of
    // them must.
    for (int x = width() / 2 - 20; x < width() / 2 + 20; ++x) brighter += at(bloom, x, y).r > at(plain, x, y).r + 10;
    EXPECT_GT(brighter, 20);
    EXPECT_EQ(at(plain, width() / 2, y).r, at(plain, width() - 10, 10).r) << "the probe row should be sky";
}

TEST_F(Screenshot, HeadLightBeamsLightTheRoadAtNight) {
    auto night = [&](bool beam) {
        SceneFrame f = world();
        f.items.pop_back();  // just the ground
        f.lighting.sun.enabled = false;
        f.lighting.ambient = {0.05f, 0.05f, 0.06f, 1};
        // The beam starts 1.2 above the ground and drops 0.35 per unit forward, so its axis meets
        // the road about 3.4 ahead of the lamp.
        if (beam) f.lighting.spots.push_back({.position = {0, 1.2f, -1}, .direction = Vector3{0, -0.35f, 1}.normalized(),
                                              .halfAngle = 25, .range = 40});
        RenderTarget& target = compositor->worldTarget(scaledRenderSize(width(), height(), 1));
        scene->render(f, target);
        compositor->present({}, width(), height());
        return readBackBuffer(width(), height());
    };
    Picture dark = night(false), lit = night(true);
    // Taking 60 degrees as the vertical view, this row meets the road about 6.9 ahead of the
    // camera. The middle point is then some 8 degrees off the beam's axis, inside the 25 degree
    // cone, and the point at column 3 about 41 degrees off, outside it.
    const int x = width() / 2, y = height() * 3 / 4;  // the road a few metres ahead (rows from the top)
    EXPECT_GT(at(lit, x, y).r, at(dark, x, y).r + 30) << "the beam lights the road ahead";
    EXPECT_NEAR(at(lit, 3, y).r, at(dark, 3, y).r, 3) << "outside the cone it stays dark";
}

TEST_F(Screenshot, WritesAPngThatReadsBack) {
    Picture p = draw(1, {}, true);
    // The process ID keeps test runs going on at the same time from writing to one file.
    auto path = std::filesystem::temp_directory_path() / ("longhaul_shot_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(writePng(path.string(), p));
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels gives RGBA bytes whatever the file holds, so they can be compared
    // directly with the picture's own; PNG is lossless, so they must match exactly.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, p.width);
    EXPECT_EQ(h, p.height);
    EXPECT_EQ(0, std::memcmp(data, p.rgba.data(), p.rgba.size()));
    stbi_image_free(data);
    std::filesystem::remove(path);

    // A path that cannot be opened must give false and a logged message.
    EXPECT_FALSE(writePng("/nonexistent-dir/shot.png", p));
    EXPECT_TRUE(engine::Debug::contains("screenshot: cannot write /nonexistent-dir/shot.png"));
}

}  // namespace
