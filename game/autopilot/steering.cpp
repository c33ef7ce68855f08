#include "game/autopilot/steering.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace game::autopilot {

using engine::Vector3;

float PursuitSteer(Vector3 rearAxle, Vector3 forward, Vector3 target, float wheelbase, float lockDegrees) {
    Vector3 f{forward.x, 0, forward.z};
    float m = f.magnitude();
    if (m <= 0 || lockDegrees <= 0) return 0;
    f = f / m;
    Vector3 right{f.z, 0, -f.x};
    Vector3 rel = target - rearAxle;
    float x = rel.x * right.x + rel.z * right.z;
    float z = rel.x * f.x + rel.z * f.z;
    float d2 = x * x + z * z;
    if (d2 < 0.01f) return 0;
    // Behind us: turn round at full lock, towards its side.
    if (z < 0 && std::fabs(x) < -z) return x >= 0 ? 1.0f : -1.0f;
    float angle = std::atan(wheelbase * 2 * x / d2) * engine::Mathf::Rad2Deg;
    return std::clamp(angle / lockDegrees, -1.0f, 1.0f);
}

float SpeedForBends(const Path& path, float at, const SpeedRules& rules) {
    float allowed = rules.cruise / 3.6f;
    for (float d = 0; d <= rules.horizon && at + d <= path.length(); d += 4) {
        float k = path.CurvatureAt(at + d);
        if (k > 1e-4f) {
            float bend = std::sqrt(rules.lateral / k);
            allowed = std::min(allowed, std::sqrt(bend * bend + 2 * rules.braking * d));
        }
    }
    float left = path.length() - at;
    allowed = std::min(allowed, std::sqrt(2 * rules.braking * std::max(0.0f, left - 1)));
    return allowed * 3.6f;
}

float FollowSpeed(float gap, float leaderSpeed, float braking) {
    float room = gap - StandingGap;
    if (room <= 0) return 0;
    float v = leaderSpeed / 3.6f;
    // Close in gently to two seconds behind, never faster than the gap lets us stop.
    float settle = v + 0.4f * (room - 2 * v);
    float stop = std::sqrt(v * v + 2 * braking * room);
    return std::max(0.0f, std::min(settle, stop)) * 3.6f;
}

Pedals PedalsFor(float speed, float wanted) {
    Pedals p;
    if (wanted < 0.5f) {
        p.brake = true;
        return p;
    }
    p.gas = speed < wanted - 1;
    p.brake = speed > wanted + 4;
    return p;
}

TrafficAhead ReadTraffic(const Path& path, float at, float ownFront, const std::vector<RoadCar>& cars, float bias,
                         float look, float halfLane) {
    TrafficAhead out;
    if (path.empty()) return out;
    Vector3 here = path.PointAt(at);
    for (const RoadCar& car : cars) {
        if (FlatDistance(car.position, here) > look + 20) continue;
        Path::Place place = path.Project(car.position, at, at + look);
        if (place.distance <= at) continue;
        Vector3 dir = path.DirectionAt(place.distance);
        float along = car.forward.x * dir.x + car.forward.z * dir.z;
        float ahead = place.distance - at;
        float side = std::fabs(place.offset);
        if (along > 0.5f) {
            if (side > halfLane) continue;
            float gap = ahead - ownFront - car.rearReach;
            if (gap < out.leader.gap) {
                out.leader = {std::max(0.0f, gap), car.speed * along};
                out.waitingFor = false;
                out.leaderAt = car.position;
            }
        } else if (along < -0.5f) {
            // Coming at us: keep right of it, a lane's width and its own half.
            if (side < halfLane + 2.5f && ahead < 60 && ahead < out.passAt) {
                out.passAt = ahead;
                out.passBy = place.offset + 2 * halfLane;
            }
            // Under way towards us: until we are over to the right of it, wait well short of
            // it. One standing there waits for us: we go round it.
            if (car.speed > 3 && std::fabs(place.offset - bias) < halfLane + 1) {
                float gap = ahead - ownFront - car.frontReach - 12;  // room to steer round it
                if (gap < out.leader.gap) {
                    out.leader = {std::max(0.0f, gap), 0};
                    out.waitingFor = true;
                    out.oncoming = car.position;
                }
            }
        } else if (car.speed > 3 && side < halfLane + car.frontReach + 3) {
            // Crossing the line under way: it goes first.
            float gap = ahead - ownFront - 2;
            if (gap < out.leader.gap) {
                out.leader = {std::max(0.0f, gap), 0};
                out.waitingFor = false;
            }
        }
    }
    return out;
}

float BumperGap(Vector3 bumper, Vector3 forward, float halfWidth, const std::vector<RoadCar>& cars, float reach) {
    Vector3 right{forward.z, 0, -forward.x};
    float nearest = 1e9f;
    for (const RoadCar& car : cars) {
        Vector3 rel = car.position - bumper;
        float ahead = rel.x * forward.x + rel.z * forward.z;
        if (ahead < -2 || ahead > reach + car.rearReach + car.frontReach) continue;
        // The car's own half width and half length both count: it may stand across our way.
        float beside = std::fabs(rel.x * right.x + rel.z * right.z);
        float across = std::fabs(car.forward.x * right.x + car.forward.z * right.z);
        float reachBeside = 1.0f + across * std::max(car.frontReach, car.rearReach);
        if (beside < halfWidth + reachBeside)
            nearest = std::min(nearest, std::max(0.0f, ahead - std::max(car.frontReach, car.rearReach)));
    }
    return nearest;
}

}  // namespace game::autopilot
