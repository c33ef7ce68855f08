// Route splines: length, nearest point as a fraction, and orientation at a control point.
#include <cmath>

#include "engine/core/gameobject.h"
#include "packages/spline/spline.h"
#include "tests/support/fixture.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using spline::Spline;

namespace {
// Measures splines built from child objects: their length, the mapping between points and
// fractions, and the rotation baked onto a control point. The helpers create the control points as
// children in route order and add the spline component last. A fraction is a share of the measured
// length, so the length and the point lookups have to agree. Later tests move, add or double
// control points to check that the measurement follows the children as they are.
class SplineShape : public testing_support::EngineTest {
protected:
    // Child order is the order of the route, and the points are local to the new object. A parent,
    // when given, therefore turns the whole curve without changing its shape.
    Spline* make(const std::vector<Vector3>& points, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create("Road1");
        if (parent) go->transform()->SetParent(parent->transform(), false);
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject* cp = GameObject::Create("CP" + std::to_string(i));
            cp->transform()->SetParent(go->transform(), false);
            cp->transform()->setLocalPosition(points[i]);
        }
        return go->AddComponent<Spline>();
    }
    // A quarter circle of radius 10 from +x to +z, control points every 30 degrees.
    Spline* quarterCircle(GameObject* parent = nullptr) {
        std::vector<Vector3> points;
        for (int deg = 0; deg <= 90; deg += 30) {
            const float a = deg * engine::Mathf::Deg2Rad;
            points.push_back({10 * std::cos(a), 0, 10 * std::sin(a)});
        }
        return make(points, parent);
    }
};
}  // namespace

TEST_F(SplineShape, AStraightRoadIsMeasuredAlongItsLine) {
    Spline* road = make({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
    EXPECT_NEAR(road->length(), 30, 1e-3f);
    struct Case {
        Vector3 at;
        float fraction;
    };
    // Points off the line count by their nearest spot on it: (5, 0, 15) gives 15 / 30 = 0.5.
    // Points before the start or past the end are held to 0 and 1.
    for (Case c : {Case{{5, 0, 15}, 0.5f}, Case{{0, 0, 3}, 0.1f}, Case{{-2, 1, 27}, 0.9f},
                   Case{{0, 0, -5}, 0}, Case{{0, 0, 40}, 1}}) {
        EXPECT_NEAR(road->NearestFraction(c.at), c.fraction, 1e-3f) << c.at;
    }
    EXPECT_NEAR(Vector3::Distance(road->PointAt(0.25f), {0, 0, 7.5f}), 0, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(road->TangentAt(0.6f), Vector3::forward()), 0, 1e-3f);
}

TEST_F(SplineShape, AQuarterCircleIsAsLongAsItsArcAndItsMiddleIsHalfway) {
    Spline* bend = quarterCircle();
    // The arc is 5 * pi = 15.71 long and the tolerance 0.157. Three straight chords would add up
    // to about 15.53 and fail, so the length must be taken along the curve.
    EXPECT_NEAR(bend->length(), 5 * engine::Mathf::PI, 0.01f * 5 * engine::Mathf::PI);
    const Vector3 diagonal = Vector3{1, 0, 1}.normalized();
    EXPECT_NEAR(bend->NearestFraction(diagonal * 12), 0.5f, 0.01f);  // from outside the bend
    EXPECT_NEAR(bend->NearestFraction(diagonal * 5), 0.5f, 0.01f);   // from inside it
    // The middle of the straight chord would lie about 9.66 from the centre, well outside this
    // tolerance.
    EXPECT_NEAR(Vector3::Distance(bend->PointAt(0.5f), diagonal * 10), 0, 0.05f);
    // The curve passes through its control points.
    EXPECT_NEAR(Vector3::Distance(bend->PointAt(1), {0, 0, 10}), 0, 1e-3f);
}

TEST_F(SplineShape, FollowsItsControlPointsWhenTheyMove) {
    Spline* road = make({{0, 0, 0}, {0, 0, 10}});
    EXPECT_NEAR(road->length(), 10, 1e-3f);
    // Nothing tells the spline about the move; the next length query has to notice it.
    road->transform()->GetChild(1)->setLocalPosition({0, 0, 25});
    EXPECT_NEAR(road->length(), 25, 1e-3f);
    GameObject* extra = GameObject::Create("CP2");
    extra->transform()->SetParent(road->transform(), false);
    extra->transform()->setLocalPosition({0, 0, 40});
    EXPECT_NEAR(road->length(), 40, 1e-3f);
}

TEST_F(SplineShape, BakedOrientationFacesAlongTheSplineAndStaysUprightInTheWorld) {
    // The route object lies upside down and turned, as the route guidance places it.
    GameObject* route = GameObject::Create("NavigationPath");
    // Half a turn about x points the route's own up axis at the ground, so an upright result below
    // cannot come from the parent's up.
    route->transform()->setRotation(Quaternion::Euler(180, 0, 0));
    GameObject* turned = GameObject::Create("Turned");
    turned->transform()->SetParent(route->transform(), false);
    turned->transform()->setLocalRotation(Quaternion::Euler(0, 90, 0));
    Spline* bend = quarterCircle(turned);

    engine::Transform* second = bend->transform()->GetChild(1);  // at 30 degrees
    bend->BakeOrientation(second);
    // The direction of travel on a circle at angle a is (-sin a, 0, cos a), here about (-0.5, 0,
    // 0.87), still in the spline's local space.
    const Vector3 localAlong{-std::sin(30 * engine::Mathf::Deg2Rad), 0, std::cos(30 * engine::Mathf::Deg2Rad)};
    const Vector3 expected = bend->transform()->TransformDirection(localAlong);
    EXPECT_LT(Vector3::Angle(second->forward(), expected), 1.0f);
    EXPECT_GT(second->up().y, 0.99f);

    // The last point faces the way the curve leaves it; an object that is no control point
    // is refused.
    engine::Transform* last = bend->transform()->GetChild(3);
    bend->BakeOrientation(last);
    // PointAt answers in local space, so the short last stretch is turned into world space before
    // it is compared with forward.
    const Vector3 finalStretch = bend->transform()->TransformVector(bend->PointAt(1) - bend->PointAt(0.99f));
    EXPECT_LT(Vector3::Angle(last->forward(), finalStretch), 1.0f);
    bend->BakeOrientation(route->transform());
    EXPECT_TRUE(engine::Debug::contains("not one of its control points"));
}

TEST_F(SplineShape, TooFewControlPointsGiveNoLengthAndAWarning) {
    Spline* stub = make({{1, 2, 3}});
    EXPECT_EQ(stub->length(), 0);
    EXPECT_EQ(stub->NearestFraction({5, 5, 5}), 0);
    // A single point still gives a position, though there is no line to measure.
    EXPECT_EQ(stub->PointAt(0.5f), (Vector3{1, 2, 3}));
    EXPECT_TRUE(engine::Debug::contains("needs two"));
    // Doubled points do not break the measurement.
    Spline* doubled = make({{0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0, 0, 10}, {0, 0, 20}});
    EXPECT_NEAR(doubled->length(), 20, 1e-3f);
    // The doubled pairs add no length, so z = 5 is 5 / 20 = 0.25; counting by control points would
    // give another fraction.
    EXPECT_NEAR(doubled->NearestFraction({0, 0, 5}), 0.25f, 1e-3f);
}
