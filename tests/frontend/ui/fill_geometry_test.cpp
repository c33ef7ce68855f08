#include "frontend/ui/ui_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::Color;
using engine::Rect;
using frontend::appendFilledImage;
using frontend::appendNineSlice;
using frontend::FillMethod;
using frontend::FillOrigin;
using frontend::ImageFill;
using frontend::UiVertex;
using frontend::UvRect;

const Rect kRect{0, 0, 100, 50};

std::vector<UiVertex> fill(FillMethod m, FillOrigin o, float amount, bool clockwise = true, Rect r = kRect) {
    std::vector<UiVertex> out;
    appendFilledImage(out, r, {}, Color::white(), {m, o, amount, clockwise});
    return out;
}

float area(const std::vector<UiVertex>& v) {
    float sum = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3)
        sum += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y));
    return sum / 2;
}

bool covers(const std::vector<UiVertex>& v, float x, float y) {
    auto side = [](const UiVertex& a, const UiVertex& b, float px, float py) {
        return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
    };
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        float d0 = side(v[i], v[i + 1], x, y), d1 = side(v[i + 1], v[i + 2], x, y), d2 = side(v[i + 2], v[i], x, y);
        if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) return true;
    }
    return false;
}

struct Bounds {
    float x0, y0, x1, y1;
};
Bounds bounds(const std::vector<UiVertex>& v) {
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& p : v) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    return b;
}

struct LinearCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    Bounds expected;  // in the 100 x 50 rectangle, y down
};
// Test names and failure messages show the case's name.
void PrintTo(const LinearCase& c, std::ostream* os) { *os << c.name; }

class LinearFill : public ::testing::TestWithParam<LinearCase> {};

TEST_P(LinearFill, CutsTheRectangleFromItsOrigin) {
    const LinearCase& c = GetParam();
    auto v = fill(c.method, c.origin, 0.4f);
    Bounds b = bounds(v);
    EXPECT_FLOAT_EQ(b.x0, c.expected.x0);
    EXPECT_FLOAT_EQ(b.y0, c.expected.y0);
    EXPECT_FLOAT_EQ(b.x1, c.expected.x1);
    EXPECT_FLOAT_EQ(b.y1, c.expected.y1);
    EXPECT_NEAR(area(v), 0.4f * 5000, 0.01f);
    // The texture is cut with the picture, not squeezed into it.
    for (const auto& p : v) {
        EXPECT_FLOAT_EQ(p.u, p.x / 100);
        EXPECT_FLOAT_EQ(p.v, p.y / 50);
    }
}

INSTANTIATE_TEST_SUITE_P(Origins, LinearFill,
                         ::testing::Values(
                             LinearCase{"HorizontalFromLeft", FillMethod::Horizontal, FillOrigin::Left, {0, 0, 40, 50}},
                             LinearCase{"HorizontalFromRight", FillMethod::Horizontal, FillOrigin::Right, {60, 0, 100, 50}},
                             LinearCase{"VerticalFromBottom", FillMethod::Vertical, FillOrigin::Bottom, {0, 30, 100, 50}},
                             LinearCase{"VerticalFromTop", FillMethod::Vertical, FillOrigin::Top, {0, 0, 100, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FillAmount, IsClampedAndEmptyOrFullAtTheEnds) {
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        EXPECT_TRUE(fill(m, FillOrigin::Bottom, 0).empty());
        EXPECT_TRUE(fill(m, FillOrigin::Bottom, -0.5f).empty());
        EXPECT_TRUE(fill(m, FillOrigin::Bottom, std::numeric_limits<float>::quiet_NaN()).empty());
        EXPECT_NEAR(area(fill(m, FillOrigin::Bottom, 1)), 5000, 0.01f);
        EXPECT_NEAR(area(fill(m, FillOrigin::Bottom, 7)), 5000, 0.01f);
    }
}

// At every eighth of a turn the swept part is exactly that share of the rectangle.
TEST(RadialFill, CoversTheSweptShareAtEachEighth) {
    for (int eighths = 1; eighths < 8; ++eighths)
        for (FillOrigin o : {FillOrigin::Bottom, FillOrigin::Right, FillOrigin::Top, FillOrigin::Left})
            for (bool cw : {true, false})
                EXPECT_NEAR(area(fill(FillMethod::Radial360, o, float(eighths) / 8, cw)), 5000.0f * float(eighths) / 8,
                            0.05f)
                    << eighths << "/8";
}

struct SweepCase {
    const char* name;
    FillOrigin origin;
    bool clockwise;
    // After a quarter turn on screen: points that must be filled and points that must not.
    float inX, inY, outX, outY;
};
// Test names and failure messages show the case's name.
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class RadialSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(RadialSweep, TurnsTheWayAskedFromTheOrigin) {
    const SweepCase& c = GetParam();
    auto v = fill(FillMethod::Radial360, c.origin, 0.25f, c.clockwise, {0, 0, 100, 100});
    EXPECT_TRUE(covers(v, c.inX, c.inY));
    EXPECT_FALSE(covers(v, c.outX, c.outY));
}

// Square 100 x 100, y down: a quarter from Top clockwise fills the top-right corner.
INSTANTIATE_TEST_SUITE_P(Quarter, RadialSweep,
                         ::testing::Values(SweepCase{"TopClockwise", FillOrigin::Top, true, 80, 20, 20, 20},
                                           SweepCase{"TopAnticlockwise", FillOrigin::Top, false, 20, 20, 80, 20},
                                           SweepCase{"BottomClockwise", FillOrigin::Bottom, true, 20, 80, 80, 80},
                                           SweepCase{"RightClockwise", FillOrigin::Right, true, 80, 80, 80, 20},
                                           SweepCase{"LeftClockwise", FillOrigin::Left, true, 20, 20, 20, 80}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RadialFill, HalfFromTheTopFillsTheRightHalfOfAWideImage) {
    auto v = fill(FillMethod::Radial360, FillOrigin::Top, 0.5f, true, {10, 20, 200, 80});
    EXPECT_TRUE(covers(v, 150, 30));
    EXPECT_TRUE(covers(v, 205, 95));
    EXPECT_FALSE(covers(v, 100, 30));
    EXPECT_FALSE(covers(v, 15, 95));
    EXPECT_NEAR(area(v), 200 * 80 / 2.0f, 0.05f);
}

TEST(NineSlice, CornersKeepTheirSizeAndTextureCorners) {
    std::vector<UiVertex> v;
    appendNineSlice(v, {0, 0, 100, 60}, {}, {10, 10, 10, 10}, {0.25f, 0.25f, 0.25f, 0.25f}, Color::white());
    ASSERT_EQ(v.size(), 9u * 6);
    // The first cell is the top-left corner: 10 x 10 pixels showing a quarter of the texture.
    Bounds corner = bounds({v.begin(), v.begin() + 6});
    EXPECT_FLOAT_EQ(corner.x1, 10);
    EXPECT_FLOAT_EQ(corner.y1, 10);
    float maxU = 0;
    for (int i = 0; i < 6; ++i) maxU = std::max(maxU, v[size_t(i)].u);
    EXPECT_FLOAT_EQ(maxU, 0.25f);
    EXPECT_NEAR(area(v), 6000, 0.01f);
}

TEST(NineSlice, BordersShrinkInProportionWhenTheImageIsSmall) {
    std::vector<UiVertex> v;
    appendNineSlice(v, {0, 0, 12, 60}, {}, {10, 10, 10, 10}, {0.25f, 0.25f, 0.25f, 0.25f}, Color::white());
    Bounds corner = bounds({v.begin(), v.begin() + 6});
    EXPECT_FLOAT_EQ(corner.x1, 6);  // 10 + 10 squeezed into 12
    EXPECT_NEAR(area(v), 720, 0.01f);

    std::vector<UiVertex> hollow;
    appendNineSlice(hollow, {0, 0, 100, 60}, {}, {10, 10, 10, 10}, {}, Color::white(), false);
    EXPECT_EQ(hollow.size(), 8u * 6);
    EXPECT_NEAR(area(hollow), 6000 - 80 * 40, 0.01f);
}

}  // namespace
