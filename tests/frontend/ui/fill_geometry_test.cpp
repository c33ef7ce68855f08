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
using frontend::ImageFill;
using frontend::UiVertex;
using frontend::UvRect;

const Rect kRect{0, 0, 100, 50};

// Origins as the image counts them.
constexpr int kLeft = 0, kRight = 1, kBottom = 0, kTop = 1;
constexpr int kFromBottom = 0, kFromRight = 1, kFromTop = 2, kFromLeft = 3;  // Radial360
constexpr int kBottomEdge = 0, kLeftEdge = 1, kTopEdge = 2, kRightEdge = 3;  // Radial180
constexpr int kBottomLeft = 0, kTopLeft = 1, kTopRight = 2, kBottomRight = 3;  // Radial90

std::vector<UiVertex> fill(FillMethod m, int o, float amount, bool clockwise = true, Rect r = kRect) {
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
    int origin;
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
                             LinearCase{"HorizontalFromLeft", FillMethod::Horizontal, kLeft, {0, 0, 40, 50}},
                             LinearCase{"HorizontalFromRight", FillMethod::Horizontal, kRight, {60, 0, 100, 50}},
                             LinearCase{"VerticalFromBottom", FillMethod::Vertical, kBottom, {0, 30, 100, 50}},
                             LinearCase{"VerticalFromTop", FillMethod::Vertical, kTop, {0, 0, 100, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FillAmount, IsClampedAndEmptyOrFullAtTheEnds) {
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90, FillMethod::Radial180,
                         FillMethod::Radial360}) {
        EXPECT_TRUE(fill(m, 0, 0).empty());
        EXPECT_TRUE(fill(m, 0, -0.5f).empty());
        EXPECT_TRUE(fill(m, 0, std::numeric_limits<float>::quiet_NaN()).empty());
        EXPECT_NEAR(area(fill(m, 0, 1)), 5000, 0.01f);
        EXPECT_NEAR(area(fill(m, 0, 7)), 5000, 0.01f);
    }
}

// At every eighth of a turn the swept part is exactly that share of the rectangle.
TEST(RadialFill, CoversTheSweptShareAtEachEighth) {
    for (int eighths = 1; eighths < 8; ++eighths)
        for (int o : {kFromBottom, kFromRight, kFromTop, kFromLeft})
            for (bool cw : {true, false})
                EXPECT_NEAR(area(fill(FillMethod::Radial360, o, float(eighths) / 8, cw)), 5000.0f * float(eighths) / 8,
                            0.05f)
                    << eighths << "/8";
}

TEST(RadialFill, PartialTurnsAboutEdgesAndCornersCoverTheirShare) {
    // Angles are taken on the image squeezed to a square: 45 degrees about the bottom
    // middle reaches halfway up the side, an eighth of the area.
    EXPECT_NEAR(area(fill(FillMethod::Radial180, kBottomEdge, 0.25f)), 625, 0.05f);
    EXPECT_NEAR(area(fill(FillMethod::Radial180, kTopEdge, 0.75f, false)), 5000 - 625, 0.05f);
    // About a corner half of the quarter turn reaches the far corner: half the area.
    EXPECT_NEAR(area(fill(FillMethod::Radial90, kTopRight, 0.5f)), 2500, 0.05f);
    EXPECT_NEAR(area(fill(FillMethod::Radial90, kBottomRight, 0.5f, false)), 2500, 0.05f);
}

struct SweepCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // Points of a 100 x 100 square (y down) that must be filled, and that must not.
    float inX, inY, outX, outY;
};
// Test names and failure messages show the case's name.
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class RadialSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(RadialSweep, TurnsTheWayAskedFromTheOrigin) {
    const SweepCase& c = GetParam();
    auto v = fill(c.method, c.origin, c.amount, c.clockwise, {0, 0, 100, 100});
    EXPECT_TRUE(covers(v, c.inX, c.inY));
    EXPECT_FALSE(covers(v, c.outX, c.outY));
}

// A quarter turn from the top clockwise fills the top-right corner, and so on.
INSTANTIATE_TEST_SUITE_P(
    Turns, RadialSweep,
    ::testing::Values(
        SweepCase{"FullFromTopClockwise", FillMethod::Radial360, kFromTop, true, 0.25f, 80, 20, 20, 20},
        SweepCase{"FullFromTopAnticlockwise", FillMethod::Radial360, kFromTop, false, 0.25f, 20, 20, 80, 20},
        SweepCase{"FullFromBottomClockwise", FillMethod::Radial360, kFromBottom, true, 0.25f, 20, 80, 80, 80},
        SweepCase{"FullFromRightClockwise", FillMethod::Radial360, kFromRight, true, 0.25f, 80, 80, 80, 20},
        SweepCase{"FullFromLeftClockwise", FillMethod::Radial360, kFromLeft, true, 0.25f, 20, 20, 20, 80},
        // Half turns about an edge's middle: clockwise from the bottom starts on the left.
        SweepCase{"HalfAboutBottomClockwise", FillMethod::Radial180, kBottomEdge, true, 0.5f, 20, 20, 80, 20},
        SweepCase{"HalfAboutBottomAnticlockwise", FillMethod::Radial180, kBottomEdge, false, 0.5f, 80, 20, 20, 20},
        SweepCase{"HalfAboutLeftClockwise", FillMethod::Radial180, kLeftEdge, true, 0.5f, 80, 20, 80, 80},
        SweepCase{"HalfAboutTopClockwise", FillMethod::Radial180, kTopEdge, true, 0.5f, 80, 80, 20, 80},
        SweepCase{"HalfAboutRightClockwise", FillMethod::Radial180, kRightEdge, true, 0.5f, 20, 80, 20, 20},
        // Quarter turns about a corner: clockwise from the bottom-left starts up its left edge.
        SweepCase{"QuarterAboutBottomLeftClockwise", FillMethod::Radial90, kBottomLeft, true, 0.5f, 10, 20, 80, 90},
        SweepCase{"QuarterAboutBottomLeftAnticlockwise", FillMethod::Radial90, kBottomLeft, false, 0.5f, 80, 90, 10, 20},
        SweepCase{"QuarterAboutTopLeftClockwise", FillMethod::Radial90, kTopLeft, true, 0.5f, 80, 10, 10, 80},
        SweepCase{"QuarterAboutTopRightClockwise", FillMethod::Radial90, kTopRight, true, 0.5f, 90, 80, 20, 10},
        SweepCase{"QuarterAboutBottomRightClockwise", FillMethod::Radial90, kBottomRight, true, 0.5f, 20, 90, 90, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RadialFill, HalfFromTheTopFillsTheRightHalfOfAWideImage) {
    auto v = fill(FillMethod::Radial360, kFromTop, 0.5f, true, {10, 20, 200, 80});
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
