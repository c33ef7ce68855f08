#include "packages/traffic/traffic_flow.h"

#include <algorithm>
#include <functional>

#include "packages/traffic/car_following.h"
#include "packages/traffic/traffic_car.h"

namespace traffic {

using engine::Vector3;
using engine::Mathf::Abs;
using engine::Mathf::Max;
using engine::Mathf::Min;

namespace {

constexpr float kHardGap = 0.5f;  // metres: never closer than this, whatever the step

// How far ahead a driver watches: its stopping distance at this speed with room to spare.
float watchedDistance(const TrafficCar& car) {
    const float v = car.speed();
    return 10 + car.frontReach() + v * car.timeGap + v * v / (2 * Max(0.1f, car.braking));
}

Vector3 flatRight(Vector3 forward) { return Vector3::Cross(Vector3::up(), forward).normalized(); }

struct OnPath {
    float ahead;        // from the car's origin along its road
    float offset;       // sideways from the lane's line, on the ground
    Vector3 direction;  // of the lane there
    float laneWidth;
};

OnPath projectOnto(const TrafficLane& lane, Vector3 position, float startsAt) {
    const LanePath& path = lane.path();
    const LanePath::Projection p = path.Project(position);
    Vector3 side = position - path.PointAt(p.distance);
    side.y = 0;
    return {startsAt + p.distance, side.magnitude(), path.DirectionAt(p.distance), lane.width};
}

// Narrows gap and closingSpeed to an obstacle when it stands in the car's way ahead.
void watchObstacle(const TrafficCar& car, const RoadObstacle& o, float& gap, float& closingSpeed) {
    const float watched = watchedDistance(car) + o.length;
    if ((o.position - car.transform()->position()).sqrMagnitude() > watched * watched) return;

    OnPath at = projectOnto(*car.lane(), o.position, -car.distance());
    if (const TrafficLane* next = car.nextLane()) {
        OnPath further = projectOnto(*next, o.position, car.lane()->length() - car.distance());
        if (further.offset < at.offset) at = further;
    }
    if (at.ahead <= 0) return;

    const Vector3 right = flatRight(at.direction);
    const Vector3 obstacleRight = flatRight(o.forward);
    const float halfAlong =
        (Abs(Vector3::Dot(at.direction, o.forward)) * o.length + Abs(Vector3::Dot(at.direction, obstacleRight)) * o.width) * 0.5f;
    const float halfAcross =
        (Abs(Vector3::Dot(right, o.forward)) * o.length + Abs(Vector3::Dot(right, obstacleRight)) * o.width) * 0.5f;
    if (at.offset - halfAcross >= at.laneWidth * 0.5f) return;  // beside the lane, not in it

    const float toObstacle = Max(0.0f, at.ahead - car.frontReach() - halfAlong);
    if (toObstacle < gap) {
        gap = toObstacle;
        closingSpeed = car.speed() - Vector3::Dot(o.velocity, at.direction);
    }
}

// A car short of a square waits at its edge while the obstacle is anywhere on the square
// (within the square's reach of the lane's end, its middle), and goes on once it has left.
// Once on the square it drives on (it cannot stop in the middle of it), and the obstacle
// queueing right behind it does not hold it.
void giveWayOnSquare(const TrafficCar& car, const RoadObstacle& o, float& gap, float& closingSpeed) {
    constexpr float kQueueBehind = 30;  // metres behind a car where the obstacle is queueing
    const TrafficLane& lane = *car.lane();
    const float square = lane.giveWayBefore;
    if (square <= 0 || !o.givenWay) return;
    const float edge = lane.length() - square;
    const float toEdge = edge - (car.distance() + car.frontReach());
    if (toEdge < 0 || toEdge >= gap) return;
    if (toEdge > watchedDistance(car) + 10) return;  // far short of it yet
    const Vector3 middle = lane.path().PointAt(lane.length());
    Vector3 fromMiddle = o.position - middle, fromCar = o.position - car.transform()->position();
    fromMiddle.y = fromCar.y = 0;
    if (fromMiddle.sqrMagnitude() >= square * square) return;
    if (Vector3::Dot(fromCar, car.transform()->forward()) < 0 && fromCar.magnitude() < kQueueBehind) return;
    gap = toEdge;
    closingSpeed = car.speed();
}

}  // namespace

const TrafficFlow::Entry* TrafficFlow::lastIn(const TrafficLane* lane) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), lane, [](const Entry& e, const TrafficLane* l) {
        return std::less<const TrafficLane*>{}(e.lane, l);
    });
    return it != entries_.end() && it->lane == lane ? &*it : nullptr;
}

void TrafficFlow::followLeader(Entry& e) const {
    const TrafficCar& car = *e.car;
    const Entry* leader = &e + 1;
    float leaderStartsAt = 0;
    if (leader == entries_.data() + entries_.size() || leader->lane != e.lane) {
        leader = car.nextLane() ? lastIn(car.nextLane()) : nullptr;
        leaderStartsAt = e.lane->length();
    }
    if (!leader) return;
    const TrafficCar& ahead = *leader->car;
    e.gap = leaderStartsAt + ahead.distance() - ahead.rearReach() - (car.distance() + car.frontReach());
    e.closingSpeed = car.speed() - ahead.speed();
}

void TrafficFlow::Step(const std::vector<TrafficCar*>& cars, const std::vector<RoadObstacle>& obstacles, float dt) {
    if (dt <= 0) return;
    entries_.clear();
    for (TrafficCar* car : cars) {
        if (!car) continue;
        if (car->onRoad()) entries_.push_back({car->lane(), car->distance(), car, kClearRoad, 0});
        else if (car->gameObject()->activeSelf()) car->ReturnToPool();
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.lane != b.lane) return std::less<const TrafficLane*>{}(a.lane, b.lane);
        return a.distance < b.distance;
    });

    // Everyone decides on what the road looks like now, then everyone moves.
    for (Entry& e : entries_) {
        followLeader(e);
        for (const RoadObstacle& o : obstacles) {
            watchObstacle(*e.car, o, e.gap, e.closingSpeed);
            giveWayOnSquare(*e.car, o, e.gap, e.closingSpeed);
        }
    }
    for (Entry& e : entries_) {
        TrafficCar& car = *e.car;
        const float a = FollowingAcceleration(car, e.gap, e.closingSpeed);
        float speed = Max(0.0f, car.speed_ + a * dt);
        float advance = 0.5f * (car.speed_ + speed) * dt;
        const float room = Max(0.0f, e.gap - kHardGap);
        if (advance > room) {
            advance = room;
            speed = Min(speed, room / dt);
        }
        car.speed_ = speed;
        car.distance_ += advance;
        bool stillOnRoad = true;
        while (stillOnRoad && car.distance_ > car.lane_->length()) stillOnRoad = car.enterNextLane();
        if (stillOnRoad) car.updatePose();
        else car.ReturnToPool();
    }
}

}  // namespace traffic
