#include "game/autopilot/driver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/physics/wheel_collider.h"
#include "engine/time/time.h"
#include "game/autopilot/targets.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/trailer.h"
#include "packages/vehicle/wheel.h"

namespace game::autopilot {

using engine::Vector3;

namespace {

constexpr float CitySpeed = 35;  // km/h among the buildings and across the plazas

Vector3 flatForward(const engine::Transform* t) {
    Vector3 f = t->forward();
    f.y = 0;
    float m = f.magnitude();
    return m > 0 ? f / m : Vector3{0, 0, 1};
}

}  // namespace

void Driver::follow(Path path) {
    path_ = std::move(path);
    progress_ = 0;
    backing_ = false;
    waited_ = backedFor_ = 0;
    if (vehicle::CarController* cc = hands.truck()) {
        measure();
        Vector3 rear = cc->transform()->TransformPoint({0, 0, rearAxle_});
        progress_ = path_.Project(rear).distance;
    }
}

// The wheelbase from the steered wheels to the driven ones, and where the rear axle and the
// front bumper sit, from the truck's own wheels.
bool Driver::measure() {
    vehicle::CarController* cc = hands.truck();
    if (!cc) return false;
    if (measured_ == cc) return true;
    float steered = 0, driven = 0, front = 0;
    int ns = 0, nd = 0;
    for (vehicle::Wheel* w : cc->gameObject()->GetComponentsInChildren<vehicle::Wheel>(true)) {
        if (w->GetComponentInParent<vehicle::CarController>() != cc) continue;
        float z = cc->transform()->InverseTransformPoint(w->transform()->position()).z;
        front = std::max(front, z);
        if (w->steer) steered += z, ++ns;
        else if (w->power) driven += z, ++nd;
    }
    if (ns && nd) {
        wheelbase_ = std::max(2.5f, steered / float(ns) - driven / float(nd));
        rearAxle_ = driven / float(nd);
        front_ = front - rearAxle_ + 1.5f;  // the cab overhangs the front axle
    }
    measured_ = cc;
    return true;
}

void Driver::watchHeadway(float wanted, float speed, bool blocked) {
    float dt = engine::Time::deltaTime();
    // Waiting in a queue is no fault; standing for minutes behind one car is.
    if (wanted > 3 && speed < 1) stuck_ += blocked ? dt / 2 : dt;
    else if (speed > 3) stuck_ = 0;
}

bool Driver::driveForward(float cruise) {
    vehicle::CarController* cc = hands.truck();
    if (!cc || path_.empty() || !measure()) return false;
    if ((cc->direction < 0 || cc->changingGear) && !backing_) {
        // Out of reverse first, standing.
        if (cc->speed < 0.5f) hands.selectReverse(false);
        hands.stand();
        return false;
    }
    const engine::Transform* t = cc->transform();
    const Vector3 forward = flatForward(t);
    const Vector3 rear = t->TransformPoint({0, 0, rearAxle_});
    if (backing_) return backOff(rear);
    // Keep our place: a little behind and well ahead of where we were, never the far side
    // of a city the line comes back through.
    progress_ = path_.Project(rear, progress_ - 10, progress_ + 60).distance;
    const float v = cc->speed / 3.6f;
    const float look = std::clamp(6.0f + 0.9f * v, 6.0f, 30.0f);
    const std::vector<RoadCar> cars = TrafficCars();
    TrafficAhead traffic = ReadTraffic(path_, progress_, front_, cars, passBy_);
    // Ease over to the right of a car coming at us, and back once it is by.
    float bias = traffic.passAt < 60 ? std::max(0.0f, traffic.passBy) : 0.0f;
    passBy_ = engine::Mathf::MoveTowards(passBy_, bias, 2.0f * engine::Time::deltaTime());
    aim_ = path_.PointAt(progress_ + look);
    Vector3 dir = path_.DirectionAt(progress_ + look);
    aim_ = aim_ + Vector3{dir.z, 0, -dir.x} * passBy_;
    float steer = PursuitSteer(rear, forward, aim_, wheelbase_, cc->lock());

    SpeedRules rules;
    rules.cruise = InsideACity(rear) ? std::min(cruise, CitySpeed) : cruise;
    float wanted = SpeedForBends(path_, progress_, rules);
    // Far off the line's heading (a turn in a yard): walk it round.
    Vector3 to = aim_ - rear;
    float off = std::fabs(engine::Mathf::DeltaAngle(std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg,
                                                    std::atan2(to.x, to.z) * engine::Mathf::Rad2Deg));
    if (off > 45) wanted = std::min(wanted, 12.0f);
    if (traffic.passAt < 25 && passBy_ < bias - 0.5f) wanted = std::min(wanted, 8.0f);
    const Leader& leader = traffic.leader;
    gap_ = leader.gap;
    float follow = FollowSpeed(leader.gap, leader.speed);
    // Whatever the plan, never into a car standing right before the bumper.
    float bumper = BumperGap(t->TransformPoint({0, 0, rearAxle_ + front_}), forward, 1.4f, cars);
    if (bumper < 12) follow = std::min(follow, bumper < 3 ? 0.0f : 4.0f);
    bool blocked = follow < wanted && follow < 3;
    // A car standing in our way, facing us, waits for us as we wait for it: back off a few
    // metres and go round it, rejoining the line beyond it.
    // A car ahead that stands for long in a jam we are part of: round it on its left.
    queued_ = blocked && !traffic.waitingFor && leader.speed < 1 && cc->speed < 1 ? queued_ + engine::Time::deltaTime() : 0;
    if (queued_ > 20 && bumper > 6) {
        queued_ = 0;
        detour(traffic.leaderAt, -1);
        return false;
    }
    const bool faceToFace = cc->speed < 1 && ((blocked && traffic.waitingFor) || bumper < 3);
    waited_ = faceToFace ? waited_ + engine::Time::deltaTime() : 0;
    if (waited_ > 2.5f) {
        waited_ = 0;
        around_ = traffic.waitingFor ? traffic.oncoming : t->TransformPoint({0, 0, rearAxle_ + front_ + 4});
        // Standing clear of it we can steer round at once; nose to nose, back off first
        // (a short straight reverse, which a rig with its trailer takes too).
        if (bumper < 6) {
            // Backing off again and again at one spot is a jam we cannot break: that is
            // for the rescue, which clears the road where it puts us.
            againHere_ = FlatDistance(rear, lastBackOff_) < 25 ? againHere_ + 1 : 1;
            lastBackOff_ = rear;
            if (againHere_ >= 3) {
                againHere_ = 0;
                stuck_ = 1e6f;
                hands.stand();
                return false;
            }
            backingFrom_ = rear;
            backing_ = true;
        } else {
            detour(around_);
        }
        return false;
    }
    wanted = std::min(wanted, follow);
    wanted_ = wanted;

    const bool arrived = left() < 1.5f && cc->speed < 1;
    hands.drive(steer, arrived ? Pedals{false, true} : PedalsFor(cc->speed, wanted));
    watchHeadway(arrived ? 0 : std::max(wanted, blocked ? 5.0f : 0.0f), cc->speed, blocked);
    return arrived;
}

bool Driver::backOff(Vector3 rear) {
    vehicle::CarController* cc = hands.truck();
    backedFor_ += engine::Time::deltaTime();
    if (FlatDistance(rear, backingFrom_) > 12 || backedFor_ > 15) {
        hands.stand();
        if (cc->speed > 0.5f) return false;
        if (!hands.selectReverse(false)) return false;
        backing_ = false;
        backedFor_ = 0;
        detour(around_);
        return false;
    }
    if ((cc->direction > 0 && cc->speed > 0.5f) || !hands.selectReverse(true)) {
        hands.stand();
        return false;
    }
    wanted_ = 4;
    hands.drive(0, PedalsFor(cc->speed, 4));
    return false;
}

void Driver::detour(Vector3 car, float side) {
    vehicle::CarController* cc = hands.truck();
    Path::Place at = path_.Project(car, progress_, progress_ + 80);
    Vector3 dir = path_.DirectionAt(at.distance);
    Vector3 right{dir.z, 0, -dir.x};
    // Keep right of it, unless it stands right of the line.
    if (side == 0) side = at.offset > 1.0f ? -1.0f : 1.0f;
    std::vector<Vector3> points{cc->transform()->position(), car - dir * 8.0f + right * (side * 8.0f),
                                car + dir * 6.0f + right * (side * 8.0f)};
    float rejoin = at.distance + 25;
    for (float d = rejoin; d < path_.length(); d += 5) points.push_back(path_.PointAt(d));
    points.push_back(path_.PointAt(path_.length()));
    follow(Path(std::move(points)));
}

bool Driver::driveBackward(float pace) {
    vehicle::CarController* cc = hands.truck();
    if (!cc || path_.empty() || !measure()) return false;
    const engine::Transform* t = cc->transform();
    const Vector3 forward = flatForward(t);
    Coupling own;
    Vector3 coupling = TruckCoupling(cc->gameObject(), own) ? own.point : t->TransformPoint({0, 0, rearAxle_});
    progress_ = path_.Project(coupling, progress_ - 5, progress_ + 20).distance;
    aim_ = path_.PointAt(progress_ + 5);
    float steer = PursuitSteer(coupling, forward, aim_, wheelbase_, cc->lock());
    float wanted = left() < 5 ? std::min(pace, 2.5f) : pace;
    wanted_ = wanted;
    gap_ = 1e9f;
    const bool arrived = left() < 0.3f;
    if ((cc->direction > 0 && cc->speed > 0.5f) || arrived || !hands.selectReverse(true)) {
        hands.drive(steer, Pedals{false, true});
        return arrived && cc->speed < 0.5f;
    }
    hands.drive(steer, PedalsFor(cc->speed, wanted));
    watchHeadway(wanted, cc->speed, false);
    return false;
}

}  // namespace game::autopilot
