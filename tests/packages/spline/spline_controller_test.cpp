// The route map's marker: placed at a fraction, moved forward or backward at a speed.
#include "engine/core/gameobject.h"
#include "packages/spline/spline_controller.h"
#include "tests/support/fixture.h"

using engine::GameObject;
using engine::Vector3;
using spline::MoveDirection;
using spline::Spline;
using spline::SplineController;

namespace {
// Drives a marker along a straight route and checks its fraction, world position and facing. The
// fixture builds a 30 unit route from four control points and shifts it to x = 100, so a marker
// placed in the route's local space would miss the expected points. The marker is a separate
// object outside the route, and each test must hand the route to the controller before setting a
// position.
class MarkerOnSpline : public testing_support::EngineTest {
protected:
    MarkerOnSpline() {
        GameObject* go = GameObject::Create("BerlinLeipzig");
        go->transform()->setPosition({100, 0, 0});
        for (int i = 0; i <= 3; ++i) {
            GameObject* cp = GameObject::Create("CP");
            // Passing false keeps the local placement, so the points inherit the route's offset.
            cp->transform()->SetParent(go->transform(), false);
            cp->transform()->setLocalPosition({0, 0, 10.0f * i});
        }
        road = go->AddComponent<Spline>();
        marker = GameObject::Create("Tractor");
        controller = marker->AddComponent<SplineController>();
    }
    Spline* road;
    GameObject* marker;
    SplineController* controller;
};
}  // namespace

TEST_F(MarkerOnSpline, MovesForwardAndBackwardAtItsSpeedAndStopsAtTheEnds) {
    controller->setSpline(road);
    controller->setInitialPosition(0.5f);
    controller->speed = 3;
    // Speed is in units, not fractions: 3 * 2 s = 6 units, and 6 / 30 adds 0.2 to the starting
    // 0.5, which is z = 21.
    step(120);  // two seconds
    EXPECT_NEAR(controller->position(), 0.7f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(marker->transform()->position(), {100, 0, 21}), 0, 0.02f);
    EXPECT_GT(marker->transform()->forward().z, 0.99f);

    controller->setDirection(MoveDirection::Backward);
    controller->setInitialPosition(0.5f);
    EXPECT_LT(marker->transform()->forward().z, -0.99f);  // turned round at once
    step(120);
    EXPECT_NEAR(controller->position(), 0.3f, 1e-3f);
    // Ten seconds would cover 30 units but 9 remain, so the marker must stop at exactly 0 and not
    // run past it.
    step(600);
    EXPECT_EQ(controller->position(), 0);
    EXPECT_NEAR(Vector3::Distance(marker->transform()->position(), {100, 0, 0}), 0, 1e-3f);
}

TEST_F(MarkerOnSpline, AHiddenMarkerIsPlacedAsSoonAsItsInitialPositionIsSet) {
    marker->SetActive(false);
    const Vector3 before = marker->transform()->position();
    controller->setSpline(road);
    // No step runs while the marker is hidden, so this call has to move it itself: 0.25 * 30 = 7.5
    // along the route.
    controller->setInitialPosition(0.25f);
    EXPECT_NE(marker->transform()->position(), before);
    EXPECT_NEAR(Vector3::Distance(marker->transform()->position(), {100, 0, 7.5f}), 0, 0.02f);

    // Standing still (speed 0) it stays where it was put once shown.
    marker->SetActive(true);
    step(60);
    EXPECT_NEAR(controller->position(), 0.25f, 1e-6f);
    // Fractions outside 0..1 are held to the ends.
    controller->setInitialPosition(1.5f);
    EXPECT_EQ(controller->position(), 1);
}
