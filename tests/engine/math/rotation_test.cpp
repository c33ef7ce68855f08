/*
 * Checks the rotation conventions that the rest of the engine builds on: axis directions, the
 * order of Euler angles, their range when read back, and blending. Rotations are compared by what
 * they do to vectors rather than by their four numbers, because a quaternion and its negative
 * describe the same rotation. The last test covers the matching vector functions.
 */
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/math/random.h"

using namespace engine;

namespace {
void expectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    // Each check prints both vectors in full, so one differing component can be seen in context.
    EXPECT_NEAR(a.x, b.x, eps) << a << " vs " << b;
    EXPECT_NEAR(a.y, b.y, eps) << a << " vs " << b;
    EXPECT_NEAR(a.z, b.z, eps) << a << " vs " << b;
}
// Rotations are equal when they turn every axis the same way.
void expectSameRotation(Quaternion a, Quaternion b) {
    // Two perpendicular directions are enough, since where they go fixes where the third one goes.
    expectNear(a * Vector3::forward(), b * Vector3::forward());
    expectNear(a * Vector3::up(), b * Vector3::up());
}
}  // namespace

TEST(Rotation, AxesFollowTheLeftHandedYUpConvention) {
    expectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    // A positive turn about x tips forward downwards, and a positive turn about z lifts right to
    // up.
    expectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    expectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    expectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
}

TEST(Rotation, EulerAppliesZThenXThenY) {
    // The rightmost factor acts on a vector first: 10 degrees about z, then 20 about x, then 30
    // about y.
    Quaternion composed = Quaternion::AngleAxis(30, Vector3::up()) * Quaternion::AngleAxis(20, Vector3::right()) *
                          Quaternion::AngleAxis(10, Vector3::forward());
    expectSameRotation(Quaternion::Euler(20, 30, 10), composed);
}

TEST(Rotation, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},          {{10, 20, 30}, {10, 20, 30}},   {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},      {{45, 180, 270}, {45, 180, 270}}, {{0, 370, 0}, {0, 10, 0}},
        {{-85.755f, 0, 180}, {274.245f, 0, 180}},
    };
    for (auto& c : cases) {
        // Angles come back in the range from 0 up to but not including 360, so -10 reads as 350
        // and 370 as 10. The rotation is compared first, then the exact numbers.
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        expectSameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // A looser limit, since these are degrees that have been through a quaternion and back.
        expectNear(e, c.out, 2e-2f);
    }
}

TEST(Rotation, RandomRotationsSurviveEulerRoundTrip) {
    Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        // The x angle stays clear of 90 degrees either way, where y and z turn about the same line
        // and many angle triples mean one rotation.
        Vector3 in{Random::Range(-89.0f, 89.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f)};
        expectSameRotation(Quaternion::Euler(Quaternion::Euler(in).eulerAngles()), Quaternion::Euler(in));
    }
}

TEST(Rotation, LookRotationInverseAndSlerp) {
    Quaternion look = Quaternion::LookRotation({1, 0, 1});
    // The direction passed in has length 1.41, and the rotation must yield the unit vector along
    // it.
    expectNear(look * Vector3::forward(), Vector3{1, 0, 1}.normalized());
    expectNear(look * Vector3::up(), Vector3::up());
    expectNear(Quaternion::Inverse(look) * (look * Vector3{1, 2, 3}), {1, 2, 3});
    Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    expectSameRotation(half, Quaternion::Euler(0, 45, 0));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-2f);
    // Straight up still gives a valid rotation.
    expectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(Vectors, SpherialSlerpKeepsTheArcAndInterpolatesLength) {
    // Halfway between lengths 2 and 4 is 3, and halfway between the x and z axes is 45 degrees
    // from either. A straight-line blend would give (1, 0, 2) instead.
    Vector3 mid = Vector3::Slerp({2, 0, 0}, {0, 0, 4}, 0.5f);
    EXPECT_NEAR(mid.magnitude(), 3.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(mid, {1, 0, 0}), 45.0f, 1e-2f);
    // A factor of 2 is clamped to 1, so the result stops at the end point.
    expectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f), {10, 0, 0});
    // The differences are 3, 4 and 0, so the distance is 5.
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_FLOAT_EQ((Vector3{3, 4, 0}.sqrMagnitude()), 25.0f);
}
