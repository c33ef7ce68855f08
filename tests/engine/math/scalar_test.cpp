/*
 * Checks the scalar helpers at their edges: wrapping angles, clamped blending, negative input and
 * the ends of random ranges. Colours and the repeatability of seeded random numbers are covered as
 * well.
 */
#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/random.h"

using namespace engine;

TEST(Mathf, AnglesTakeTheShorterArcAcrossZero) {
    // The result is not wrapped back: 350 to 10 is a turn of +20, so halfway is 360, not 0. The
    // factor is clamped, so 2 gives the end and -1 the start.
    struct Case {
        float a, b, t, expected;
    } cases[] = {
        {350, 10, 0.5f, 360},  {10, 350, 0.5f, 0},   {0, 90, 0.5f, 45},  {170, -170, 0.5f, 180},
        {0, 270, 1.0f, -90},   {30, 60, 2.0f, 60},   {30, 60, -1, 30},
    };
    for (auto& c : cases) EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, c.t), c.expected, 1e-3f) << c.a << "->" << c.b;
    EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20, 1e-4f);
    EXPECT_NEAR(Mathf::DeltaAngle(10, 350), -20, 1e-4f);
    // 540 is one full turn plus 180; a half turn is reported as positive.
    EXPECT_NEAR(Mathf::DeltaAngle(0, 540), 180, 1e-4f);
}

TEST(Mathf, ClampRepeatLerpAndFloor) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.2f), 1);
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 6.0f, 8.0f), 6);
    // Repeat lifts negative input into the range: -1 + 360 = 359.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(Mathf::Repeat(725, 360), 5);
    // Rounds towards minus infinity, where a plain cast to int would give 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(2.99f), 2);
}

TEST(Colors, ByteConstructorMatchesFloats) {
    Color c = Color::FromBytes(255, 0, 51, 255);
    EXPECT_FLOAT_EQ(c.r, 1);
    // 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST(RandomNumbers, RepeatForTheSameSeedAndRespectRanges) {
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 10; ++i) first.push_back(Random::value());
    Random::InitState(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::value(), first[static_cast<std::size_t>(i)]);

    bool sawMin = false;
    // With three possible values, 2000 draws practically cannot miss the lowest one.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);  // the upper end is never drawn for integers
        sawMin |= v == 3;
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range gives its lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
}
