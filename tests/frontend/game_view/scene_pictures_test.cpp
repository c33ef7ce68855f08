// Scene objects as the window draws them, one coarse picture per feature of the surfaces:
// the raindrops on the windscreen, repeated textures, sub-meshes painted apart, the cab glow and
// world-space canvases standing in the scene.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/gameobject.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/frontend/game_view/game_window_fixture.h"

namespace {

using namespace frontend;
using engine::Color;
using engine::Vector3;
using gl_test::at;
using gl_test::Rgb;

// Draws small scenes through the real window path and judges them by pixel colours and counts.
// SetUp makes the view and one camera with a plain background, fixed ambient light and no fog, so
// that expected colours can be worked out by hand. A test then adds shapes or a canvas, calls
// draw, changes a material, layer or mask and draws again to compare the two pictures. Meshes and
// materials are local to each test and are handed to the scene by address, so they have to outlive
// every draw that uses them.
class ScenePictures : public gl_test::GameWindowTest {
protected:
    ScenePictures() : GameWindowTest(kWidth, kHeight) {}
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        // A fatal failure inside a helper returns from that helper only; the macro ends SetUp too,
        // before the camera is made without a view.
        ASSERT_NO_FATAL_FAILURE(createView());
        engine::RenderSettings::setFog(false);
        engine::RenderSettings::setAmbientSkyColor({0.6f, 0.6f, 0.6f, 1});
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = background;
        camera->fieldOfView = 60;
    }

    // A shape 4 m ahead of the camera facing it, drawn with these materials.
    engine::MeshRenderer* shape(engine::Mesh& mesh, const std::vector<engine::Material*>& materials,
                                Vector3 size = {3, 0, 3}) {
        auto* g = engine::GameObject::Create("Shape");
        g->transform()->setPosition({0, 0, 4});
        // Turning by -90 degrees about x takes the plane's up normal (0, 1, 0) to (0, 0, -1), back
        // towards the camera.
        g->transform()->setRotation(engine::Quaternion::Euler(-90, 0, 0));  // its top towards the camera
        // A mesh that already has triangles is used as it is and size is ignored, which lets a
        // test prepare sub-meshes or a larger wall itself.
        if (mesh.triangles.empty()) engine::BuildPlane(mesh, size);
        g->AddComponent<engine::MeshFilter>()->sharedMesh = &mesh;
        auto* r = g->AddComponent<engine::MeshRenderer>();
        // The order matters: the material at each index paints the sub-mesh of the same index.
        for (engine::Material* m : materials) r->sharedMaterials.emplace_back(m);
        return r;
    }
    // The running number gives each picture of a test its own name, ending in -1, -2 and so on.
    Picture draw() {
        return GameWindowTest::draw(std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                                    std::to_string(++drawn));
    }
    static bool near(Rgb c, Color want, int tolerance = 12) {
        // Colours are scaled to bytes before comparing: 0.4 becomes 102, so with the default
        // tolerance 90 to 114 passes.
        return std::abs(c.r - int(want.r * 255)) <= tolerance && std::abs(c.g - int(want.g * 255)) <= tolerance &&
               std::abs(c.b - int(want.b * 255)) <= tolerance;
    }
    // Pixels of a row that differ from their left neighbour by much: edges of a pattern.
    static int edgesAlongRow(const Picture& p, int y, int x0, int x1) {
        int edges = 0;
        // Only red is compared, which is enough for grey patterns. Starting one past x0 keeps the
        // left neighbour inside the range.
        for (int x = x0 + 1; x < x1; ++x) edges += std::abs(at(p, x, y).r - at(p, x - 1, y).r) > 60;
        return edges;
    }

    int drawn = 0;
    engine::Camera* camera = nullptr;
    const Color background{0.1f, 0.1f, 0.3f, 1};
};

TEST_F(ScenePictures, WindscreenDropsShowOnlyAsTheirColourAlphaRises) {
    engine::Material drops(engine::Shader::Find("Weather/Windscreen Drops"));
    drops.setColor({1, 1, 1, 0});
    engine::Mesh plane;
    shape(plane, {&drops});
    auto countDrops = [&](const Picture& p) {
        int lighter = 0, clear = 0;
        for (int y = height() / 4; y < height() * 3 / 4; ++y)
            for (int x = width() / 4; x < width() * 3 / 4; ++x) {
                Rgb c = at(p, x, y);
                // The background's red is about 25, so a value above 60 means something light was
                // drawn over it. Pixels in between, such as the soft rim of a drop, count neither
                // as lighter nor as clear.
                lighter += c.r > 60;
                clear += near(c, background, 3);
            }
        return std::pair{lighter, clear};
    };
    auto [dryDrops, dryClear] = countDrops(draw());
    EXPECT_EQ(dryDrops, 0) << "dry glass shows nothing";
    // The shape refers to this same material, so the new alpha shows in the next draw without
    // rebuilding anything.
    drops.setColor({1, 1, 1, 0.9f});
    auto [wetDrops, wetClear] = countDrops(draw());
    // The counted region is the middle half in both directions, a quarter of the picture.
    const int area = width() / 2 * (height() / 2);
    EXPECT_GT(wetDrops, area / 50) << "drops on the glass";
    EXPECT_GT(wetClear, area / 3) << "clear glass between the drops";
}

TEST_F(ScenePictures, TiledTexturesRepeatAndOffsetShiftsThem) {
    // Dark left half, white right half.
    engine::Texture halves;
    halves.width = halves.height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (int k = 0; k < 4; ++k) halves.rgba.push_back(k == 3 || x >= 8 ? 255 : 20);
    engine::Material m(engine::Shader::Find("Unlit/Texture"));
    m.setMainTexture(&halves);
    engine::Mesh plane;
    shape(plane, {&m}, {4, 0, 4});
    const int y = height() / 2, x0 = width() / 2 - 60, x1 = width() / 2 + 60;  // inside the plane

    int once = edgesAlongRow(draw(), y, x0, x1);
    // Six repeats make 11 changes across the whole plane, six inside the repeats and five between
    // them. The sampled row covers only part of it, so the check asks for six.
    m.setMainTextureScale({6, 1});
    Picture tiled = draw();
    int repeated = edgesAlongRow(tiled, y, x0, x1);
    EXPECT_LE(once, 2);
    EXPECT_GE(repeated, 6) << "the texture repeats across the plane";
    m.setMainTextureOffset({0.5f, 0});
    Picture shifted = draw();
    EXPECT_NEAR(edgesAlongRow(shifted, y, x0, x1), repeated, 3);
    int flipped = 0;
    // Compares the same pixel in both pictures: a point at 0.25 of a repeat was dark and now reads
    // 0.75, which is white. A quarter of the row may differ from this because of blurred edges.
    for (int x = x0; x < x1; ++x) flipped += (at(tiled, x, y).r > 128) != (at(shifted, x, y).r > 128);
    EXPECT_GT(flipped, (x1 - x0) * 3 / 4) << "half a repeat over, dark and white swap";
}

TEST_F(ScenePictures, EachSubMeshIsPaintedWithItsOwnMaterial) {
    engine::Material red(engine::Shader::Find("Unlit/Color")), green(engine::Shader::Find("Unlit/Color"));
    red.setColor({1, 0, 0, 1});
    green.setColor({0, 1, 0, 1});
    engine::Mesh plane;
    engine::BuildPlane(plane, {3, 0, 3});
    // Each pair is the first index and the number of indices. The mesh is built here because shape
    // would otherwise make a plane without these parts.
    plane.subMeshes = {{0, 3}, {3, 3}};  // one triangle each
    auto* r = shape(plane, {&red, &green});
    auto count = [&](const Picture& p, Color c) {
        int n = 0;
        for (int y = 0; y < height(); y += 2)
            for (int x = 0; x < width(); x += 2) n += near(at(p, x, y), c);
        return n;
    };
    Picture two = draw();
    int reds = count(two, red.color()), greens = count(two, green.color());
    EXPECT_GT(reds, 500);
    EXPECT_NEAR(reds, greens, reds / 10) << "two triangles of one square";

    // Red keeps index 0, so its triangle must stay as it was while the green one disappears.
    r->sharedMaterials.pop_back();  // the second part has no material: not drawn
    Picture one = draw();
    EXPECT_NEAR(count(one, red.color()), reds, reds / 20);
    EXPECT_EQ(count(one, green.color()), 0);
}

TEST_F(ScenePictures, TheCabGlowLightsASurfaceInItsOwnColourWhileEmissionAddsLight) {
    // With black ambient light and no light added by the test, what is seen comes from the
    // material's own glow.
    engine::RenderSettings::setAmbientSkyColor(Color::black());
    engine::Material interior(engine::Shader::Find("Standard"));
    interior.setColor({0.4f, 0.2f, 0.1f, 1});
    // A white glow is multiplied by the surface colour, so about 102, 51, 25 is expected rather
    // than white.
    interior.SetColor("_EmisColor", {1, 1, 1, 1});
    engine::Mesh plane;
    shape(plane, {&interior});
    Rgb glow = at(draw(), width() / 2, height() / 2);
    EXPECT_TRUE(near(glow, interior.color(), 16)) << glow.r << "," << glow.g << "," << glow.b;

    interior.EnableKeyword("_EMISSION");
    interior.SetColor("_EmissionColor", {0.5f, 0.5f, 0.5f, 1});
    Rgb lit = at(draw(), width() / 2, height() / 2);
    // Half of 255 is about 128. Blue starts near 25 and ends near 153, well short of the limit
    // where clipping would hide part of the sum.
    EXPECT_NEAR(lit.b - glow.b, 128, 16) << "emission adds its own colour";
}

TEST_F(ScenePictures, WorldSpaceCanvasStandsAtItsPlaceBehindWhatIsInFront) {
    // A white 2 m x 1 m sign with a black label, 6 m ahead and a little to the right.
    auto* signObject = engine::GameObject::Create("Sign");
    auto* canvas = signObject->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::CanvasRenderMode::WorldSpace;
    auto* rect = engine::RequireRectTransform(*canvas);
    rect->setSizeDelta({200, 100});
    rect->setPosition({1, 0, 6});
    // At 0.01 m per unit the 200 by 100 canvas becomes 2 m by 1 m; centred at x = 1 it reaches
    // from x = 0 to x = 2.
    rect->setLocalScale({0.01f, 0.01f, 0.01f});
    signObject->AddComponent<engine::Image>()->color = Color::white();
    auto* labelObject = engine::GameObject::Create("Label");
    // Passing false keeps the label's local values, so it takes on the sign's place and small
    // scale instead of keeping its world size.
    labelObject->transform()->SetParent(signObject->transform(), false);
    auto* label = labelObject->AddComponent<engine::Text>();
    label->text = "柏林 120";
    label->fontSize = 40;
    label->color = Color::black();
    label->alignment = engine::TextAnchor::MiddleCenter;
    engine::RequireRectTransform(*label)->setSizeDelta({200, 100});

    // Where the sign's centre and corners project: right of the middle of the picture.
    const float f = float(height()) / 2 / std::tan(30 * engine::Mathf::Deg2Rad);
    // f is the focal length in pixels, from half the height and half the 60 degree field of view.
    // In a picture 720 high it is about 624, so x = 2 at 6 m lies some 208 columns right of the
    // middle.
    auto column = [&](float x) { return int(float(width()) / 2 + x / 6 * f); };
    // Rows count downwards, hence the minus: the sign's top at y = 0.5 gets the smaller row.
    auto row = [&](float y) { return int(float(height()) / 2 - y / 6 * f); };
    auto signPixels = [&](const Picture& p, bool& labelSeen) {
        int white = 0, dark = 0;
        // Two pixels are left off at each side, so that rounding and smoothed edges do not count.
        for (int y = row(0.5f) + 2; y < row(-0.5f) - 2; ++y)
            for (int x = column(0) + 2; x < column(2) - 2; ++x) {
                Rgb c = at(p, x, y);
                white += c.r > 230 && c.g > 230 && c.b > 230;
                dark += c.r < 40 && c.g < 40 && c.b < 40;
            }
        // Written on every call, so labelSeen tells about the latest picture only.
        labelSeen = dark > 50;
        return white;
    };
    const int signArea = (column(2) - column(0)) * (row(-0.5f) - row(0.5f));
    bool labelSeen = false;
    Picture shown = draw();
    // Half the area is enough, since the label's glyphs take some of the white.
    EXPECT_GT(signPixels(shown, labelSeen), signArea / 2);
    EXPECT_TRUE(labelSeen) << "the label's glyphs on the sign";
    int whiteElsewhere = 0;
    for (int y = 0; y < height(); y += 2)
        for (int x = 0; x < column(0) - 4; x += 2) whiteElsewhere += at(shown, x, y).r > 230;
    EXPECT_EQ(whiteElsewhere, 0) << "nothing of the sign left of its place";

    // A red wall 3 m ahead hides it.
    engine::Material wallPaint(engine::Shader::Find("Unlit/Color"));
    wallPaint.setColor({1, 0, 0, 1});
    engine::Mesh wall;
    engine::BuildPlane(wall, {10, 0, 10});
    // The wall is moved from the usual 4 m to 3 m, in front of the sign at 6 m. At 10 m across it
    // more than covers the sign's outline from there.
    shape(wall, {&wallPaint})->transform()->setPosition({0, 0, 3});
    EXPECT_LT(signPixels(draw(), labelSeen), signArea / 50) << "the wall in front hides the sign";

    // A camera that leaves the sign's layer out does not draw it either.
    wall.Clear();
    // The wall's mesh has just been emptied, so only the culling mask can hide the sign now. The
    // label is an object of its own and needs the layer set as well.
    signObject->setLayer(5);
    labelObject->setLayer(5);
    camera->cullingMask = ~(1 << 5);
    EXPECT_LT(signPixels(draw(), labelSeen), signArea / 50);
    // A mask of -1 has all bits set. The sign's return shows that the mask was what hid it and
    // that the wall is really gone.
    camera->cullingMask = -1;
    EXPECT_GT(signPixels(draw(), labelSeen), signArea / 2);
}

}  // namespace
