/*
 * Checks the arithmetic that decides what is drawn and at what size: world boxes, the view
 * frustum, the scaled render size and the sun's shadow projection. The culling tests build a
 * camera view, take the frustum from projection times view and ask it about boxes. The shadow test
 * projects known points through the sun's matrix and compares the results in clip space and in
 * texels. Everything is worked out from plain numbers, with no scene or drawing, so the tests can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>

#include "frontend/gl/render_target.h"
#include "frontend/render/bounds.h"
#include "frontend/render/scene_frame.h"
#include "frontend/render/shadow_map.h"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Bounds;
using frontend::Frustum;

// Bounds takes a centre and a full size, so the half edge is doubled.
Bounds cube(Vector3 centre, float half) { return {centre, Vector3::one() * (2 * half)}; }

TEST(Bounds, TransformedBoxContainsEveryTurnedCorner) {
    Bounds unit = cube({}, 0.5f);
    // Scaled by (2, 1, 1), the unit cube has half sizes 1, 0.5 and 0.5. Turned 45 degrees about y,
    // its half width along x is (1 + 0.5) * 0.707, about 1.06, while its half height stays 0.5.
    Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 45, 0), {2, 1, 1});
    Bounds world = frontend::transformBounds(unit, m);
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) {
                Vector3 p = m.MultiplyPoint3x4({x, y, z});
                EXPECT_GE(p.x, world.min().x - 1e-4f);
                EXPECT_LE(p.x, world.max().x + 1e-4f);
                EXPECT_GE(p.z, world.min().z - 1e-4f);
                EXPECT_LE(p.z, world.max().z + 1e-4f);
            }
    // And no looser than it must be.
    EXPECT_NEAR(world.extents().x, (2 + 1) * std::sqrt(0.5f) * 0.5f, 1e-4f);
    EXPECT_NEAR(world.extents().y, 0.5f, 1e-5f);
    EXPECT_NEAR(world.center.x, 10, 1e-5f);
}

// The what text also becomes part of the test's name, where GoogleTest accepts no spaces or
// punctuation, so it is written as one word.
struct CullCase {
    const char* what;
    Bounds box;
    bool visible;
};
// Test names and failure messages show the case's name.
void PrintTo(const CullCase& c, std::ostream* os) { *os << c.what; }

class FrustumCulling : public ::testing::TestWithParam<CullCase> {};

// A camera at the origin looking along +z, 60 degrees, 16:9, clipping at 0.3 and 100 m.
TEST_P(FrustumCulling, KeepsOnlyBoxesInView) {
    frontend::CameraView cam = frontend::cameraView({}, Quaternion::identity(), 60, 16.0f / 9, 0.3f, 100);
    Frustum f = Frustum::FromViewProjection(cam.projection * cam.view);
    EXPECT_EQ(f.intersects(GetParam().box), GetParam().visible) << GetParam().what;
}

// At 10 m the view reaches about 10.3 m to each side and 5.8 m up and down. The box poking in ends
// at x = -10, just inside, and the one at the near plane reaches z = 0.4, just past 0.3. The box
// around the camera has all its corners out of view, so a test of corners alone would wrongly drop
// it.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FrustumCulling,
    ::testing::Values(CullCase{"Ahead", cube({0, 0, 10}, 1), true},
                      CullCase{"Behind", cube({0, 0, -10}, 1), false},
                      CullCase{"BeyondTheFarPlane", cube({0, 0, 110}, 1), false},
                      CullCase{"StraddlingTheFarPlane", cube({0, 0, 100}, 2), true},
                      CullCase{"FarToTheLeft", cube({-40, 0, 10}, 1), false},
                      CullCase{"PokingInFromTheLeft", cube({-12, 0, 10}, 2), true},
                      CullCase{"Above", cube({0, 30, 20}, 1), false},
                      CullCase{"AroundTheCamera", cube({0, 0, 0}, 50), true},
                      CullCase{"TouchingTheNearPlane", cube({0, 0, 0}, 0.4f), true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FrustumCulling, FollowsATurnedCamera) {
    frontend::CameraView cam =
        frontend::cameraView({5, 2, 5}, Quaternion::Euler(0, 90, 0), 60, 1, 0.3f, 100);  // looking along +x
    EXPECT_NEAR(cam.forward.x, 1, 1e-5f);
    Frustum f = Frustum::FromViewProjection(cam.projection * cam.view);
    // This box is 20 m ahead of the turned camera; the next is 20 m along +z, now directly to the
    // side, and would be in view only if the rotation were ignored.
    EXPECT_TRUE(f.intersects(cube({25, 2, 5}, 1)));
    EXPECT_FALSE(f.intersects(cube({5, 2, 25}, 1)));
}

struct ScaleCase {
    int w, h;
    float divisor;
    int expectW, expectH;
};

TEST(RenderScale, DividesAndTruncatesTheWindowSize) {
    // Fractions are cut off, so 1281 / 2 = 640.5 gives 640, but a side never drops to 0: 1 / 2
    // stays 1. Divisors of 0, 0.5 and NaN leave the window size as it is, so a bad setting neither
    // enlarges the picture nor breaks it.
    const ScaleCase cases[] = {
        {1920, 1080, 1.5f, 1280, 720}, {1280, 720, 2, 640, 360},  {1281, 721, 2, 640, 360},
        {1280, 720, 1, 1280, 720},     {1280, 720, 0, 1280, 720}, {1280, 720, 0.5f, 1280, 720},
        {1, 1, 2, 1, 1},               {1280, 720, std::numeric_limits<float>::quiet_NaN(), 1280, 720},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frontend::scaledRenderSize(c.w, c.h, c.divisor), (frontend::PixelSize{c.expectW, c.expectH}))
            << c.w << "x" << c.h << " / " << c.divisor;
}

TEST(SunShadow, CoversTheFocusAndMovesInWholeTexels) {
    Vector3 sun = Vector3{0.4f, -0.8f, 0.45f}.normalized();
    const int resolution = 1024;
    const float radius = 40;
    Matrix4x4 a = frontend::sunViewProjection(sun, {100, 0, 50}, radius, resolution);
    // The focus itself and two points 30 m and about 32 m from it, all within the 40 m radius, so
    // they must land strictly inside the clip cube.
    for (Vector3 p : {Vector3{100, 0, 50}, Vector3{130, 0, 50}, Vector3{100, 20, 75}}) {
        Vector3 clip = a.MultiplyPoint(p);
        EXPECT_LT(std::fabs(clip.x), 1.0f);
        EXPECT_LT(std::fabs(clip.y), 1.0f);
        EXPECT_LT(std::fabs(clip.z), 1.0f);
    }
    // Nudging the focus by a fraction of a texel moves the picture by 0 or 1 texel, never
    // a fraction, so shadow edges hold still while the camera creeps.
    const float texelInClip = 2.0f / float(resolution);
    // One fixed world point is projected through both matrices, so any difference comes from the
    // moved focus alone. Clip space is 2 wide, which makes one texel 2 / 1024, and dividing by
    // that gives the shift in texels.
    Vector3 probe{110, 3, 60};
    for (float nudge : {0.01f, 0.03f, 0.05f, 0.07f}) {
        Matrix4x4 b = frontend::sunViewProjection(sun, Vector3{100 + nudge, 0, 50}, radius, resolution);
        float shift = (b.MultiplyPoint(probe).x - a.MultiplyPoint(probe).x) / texelInClip;
        EXPECT_NEAR(shift, std::round(shift), 0.01f) << nudge;
    }
    // Lookups land in 0..1.
    Vector3 uv = frontend::shadowLookup(a).MultiplyPoint({100, 0, 50});
    // The focus lands near the middle but not exactly on it, because snapping to whole texels can
    // move it slightly; 0.01 is about ten texels of 1024.
    EXPECT_NEAR(uv.x, 0.5f, 0.01f);
    EXPECT_NEAR(uv.y, 0.5f, 0.01f);
    EXPECT_GT(uv.z, 0.0f);
    EXPECT_LT(uv.z, 1.0f);
}

}  // namespace
