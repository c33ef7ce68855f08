#pragma once
// A scripted driver for the real driving scene: it drives the player's rig on the cockpit's
// own controls (the on-screen wheel, the gas and brake pedals), never by moving the bodies.
// Forward it follows a line of points (the laid route, or a line of its own) by pure pursuit
// with its speed set by the bends ahead; backwards it reverses the trailer along a straight
// line, steering the cab to hold the hitch angle the trailer's line needs.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/math/vector.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/cockpit/scene_paths.h"
#include "game/scene/init.h"
#include "game/scene/navigation_path.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/press_area.h"
#include "packages/traffic/traffic_car.h"
#include "packages/vehicle/steering_wheel.h"

namespace jobs_test {

class ScriptedDriver {
public:
    struct Point {
        engine::Vector3 at;
        bool road = false;  // on the open road between two cities, where the lane is marked
    };

    // With traffic kept, the driver keeps its distance from what is ahead on its way.
    explicit ScriptedDriver(bool keepTraffic = false) {
        using engine::Scene;
        init = Scene::FindWithTag("MainCamera")->GetComponent<game::Init>();
        db = Scene::Find("UI/DashBoard")->GetComponent<game::DashboardButtons>();
        mobile = Scene::Find("UI/Controls")->GetComponent<game::RCC_MobileButtons>();
        cc = init->truck->GetComponent<vehicle::CarController>();
        if (!keepTraffic) clearTraffic();
        mobile->ChangeController(2);  // the wheel and the pedals
    }
    // Nothing else on the road: a run about the route and the bay, not the traffic.
    void clearTraffic() {
        using engine::Scene;
        if (engine::Transform* spawner = init->truck->transform()->Find("TrafficSpawner")) spawner->gameObject()->SetActive(false);
        if (engine::GameObject* cars = Scene::Find("TrafficCarsContainer"))
            for (engine::Transform* car : cars->transform()->children()) car->gameObject()->SetActive(false);
    }

    // The laid route's points in the order they are driven, piece after piece.
    void readRoute() {
        // A city's plaza is open concrete: lanes begin at its edge.
        std::vector<engine::Vector3> centres;
        if (engine::GameObject* cities = engine::Scene::Find("Areas/Cities"))
            for (engine::Transform* c : cities->transform()->children()) centres.push_back(c->position());
        auto open = [&](engine::Vector3 p) {
            for (engine::Vector3 c : centres)
                if (std::max(std::fabs(p.x - c.x), std::fabs(p.z - c.z)) < PlazaHalf + 10) return false;
            return true;
        };
        std::vector<std::vector<Point>> pieces;
        for (engine::Transform* piece : init->_navPath->transform()->children()) {
            const std::string name = piece->gameObject()->name();
            const bool city = name.find("Exit") != std::string::npos || name.find("Enter") != std::string::npos;
            std::vector<Point> p;
            for (engine::Transform* c : piece->children()) p.push_back({c->position(), !city && open(c->position())});
            auto* path = piece->gameObject()->GetComponent<game::NavigationPath>();
            if ((path && !path->IsArrowsStraight) || name.find("Enter") != std::string::npos) std::reverse(p.begin(), p.end());
            pieces.push_back(p);
        }
        std::vector<Point> line;
        std::vector<bool> used(pieces.size(), false);
        std::size_t at = 0;  // the way out comes first
        for (std::size_t n = 0; n < pieces.size(); ++n) {
            used[at] = true;
            line.insert(line.end(), pieces[at].begin(), pieces[at].end());
            for (std::size_t i = 0; i < pieces.size(); ++i)
                if (!used[i] && flat(pieces[i].front().at, line.back().at) < 5) at = i;
        }
        follow(line);
    }
    // A line of the driver's own to drive along, from the point nearest the rig.
    void follow(std::vector<Point> line) {
        path = std::move(line);
        segment = 0;
        for (std::size_t i = 0; i + 1 < path.size(); ++i)
            if (toSegment(i, position()) < toSegment(segment, position())) segment = i;
    }
    void follow(const std::vector<engine::Vector3>& line) {
        std::vector<Point> p;
        for (engine::Vector3 v : line) p.push_back({v, false});
        follow(p);
    }

    engine::Vector3 position() const { return cc->transform()->position(); }
    float heading() const { return yaw(cc->transform()->forward()); }

    // One frame of driving forward; false once the rig stands at the line's end.
    bool drive() {
        if (path.size() < 2) return false;
        const engine::Vector3 p = position();
        while (segment + 2 < path.size() && (along(segment, p) >= 1 || toSegment(segment + 1, p) < toSegment(segment, p)))
            ++segment;
        const float off = toSegment(segment, p);
        if (path[segment].road && path[segment + 1].road) worstLaneError = std::max(worstLaneError, off);

        const float speed = cc->speed;
        const float left = remaining(p);
        const float lookAhead = std::clamp(8 + 0.45f * speed, 9.0f, 34.0f);
        const engine::Vector3 target = ahead(p, std::min(lookAhead, std::max(left, 2.0f)));
        const float alpha = engine::Mathf::DeltaAngle(heading(), bearing(p, target)) * engine::Mathf::Deg2Rad;
        const float wheel = std::atan(2 * WheelBase * std::sin(alpha) / lookAhead) * engine::Mathf::Rad2Deg;
        // Never at full lock: a loaded rig turned that hard folds up behind the cab.
        steer(std::clamp(wheel / std::max(cc->lock(), 0.5f), -0.75f, 0.75f));

        // The pace of the sharpest bend within braking reach, and a slow roll up to the end.
        float bend = std::fabs(alpha) * engine::Mathf::Rad2Deg;
        const float reach = 40 + speed * speed / 40;
        float walked = 0;
        for (std::size_t i = segment; i + 1 < path.size() && walked < reach; ++i) {
            const engine::Vector3 a = path[i].at, b = path[i + 1].at;
            if (flat(a, b) > 1) bend = std::max(bend, std::fabs(engine::Mathf::DeltaAngle(heading(), yaw(b - a))));
            walked += i == segment ? flat(p, b) : flat(a, b);
        }
        float wanted = bend > 60 ? 11 : bend > 30 ? 18 : bend > 12 ? 30 : bend > 5 ? 42 : cruise;
        wanted = std::min(wanted, 6 + left * 0.6f);
        wanted = std::min(wanted, trafficPace(p, speed));
        if (left < 2.5f) wanted = 0;
        pedals(speed, wanted, 1);
        return !(left < 2.5f && speed < 1);
    }

    // One frame of backing the trailer along the straight line from `from` to `to` (the way
    // the trailer's tail goes); false once the trailer's middle is at `to` and the rig stands.
    bool reverse(engine::GameObject* trailer, engine::Vector3 from, engine::Vector3 to, float stopShort = 0.5f) {
        engine::Transform* t = trailer->transform();
        const float lineYaw = yaw(to - from);
        const engine::Vector3 d = (to - from).normalized();
        const engine::Vector3 tail = t->position();
        // Sideways offset of the trailer from the line, positive to the right of the way back.
        const float side = (tail.x - from.x) * d.z - (tail.z - from.z) * d.x;
        const float left = (to.x - tail.x) * d.x + (to.z - tail.z) * d.z;
        // The trailer backed as a car driven tail first: its tail's heading toward the line...
        const float tailYaw = yaw(-1 * t->forward());
        const float wantedTail = lineYaw - std::clamp(side * 6, -25.0f, 25.0f);
        // ...which a hitch angle turns: the cab turned left of the trailer swings its tail right.
        const float hitch = engine::Mathf::DeltaAngle(yaw(t->forward()), heading());
        const float wantedHitch = -std::clamp(1.6f * engine::Mathf::DeltaAngle(tailYaw, wantedTail), -30.0f, 30.0f);
        steer(std::clamp((hitch - wantedHitch) / 12 + hitch / 40, -1.0f, 1.0f));
        const float speed = cc->speed;
        const bool arrived = left < stopShort;
        const float wanted = arrived ? 0 : std::clamp(2 + left * 0.4f, 2.5f, 6.0f);
        pedals(speed, wanted, -1);
        return !(arrived && speed < 0.5f);
    }

    // A line that brings the truck round beside a waiting trailer to stand straight before
    // its nose, 60 m out along its line, facing away from it.
    void lineUpBefore(const engine::GameObject* trailer) {
        const engine::Transform* t = trailer->transform();
        const engine::Vector3 pin = t->Find("Static/ConnectPoint")->position(), ahead = t->forward(), right = t->right();
        follow(std::vector<engine::Vector3>{position(), pin - right * 20 + ahead * 5, pin - right * 20 + ahead * 25,
                                            pin - right * 5 + ahead * 45, pin + ahead * 60});
    }
    // One frame of backing the truck alone under a trailer's coupling, along the trailer's
    // own line; false once the fifth wheel is under the kingpin and the truck stands.
    bool backUnder(engine::GameObject* trailer) {
        const engine::Transform* pin = trailer->transform()->Find("Static/ConnectPoint");
        const engine::Transform* wheel = cc->transform()->Find("Static/ConnectPoint");
        const engine::Vector3 d = -1 * trailer->transform()->forward(), k = pin->position(), w = wheel->position();
        const float side = (w.x - k.x) * d.z - (w.z - k.z) * d.x;
        const float left = (k.x - w.x) * d.x + (k.z - w.z) * d.z;
        // Backing, the wheels turned left swing the truck's tail to the right.
        const float wanted = yaw(d) - std::clamp(side * 8, -25.0f, 25.0f);
        const float travel = yaw(-1 * cc->transform()->forward());
        steer(-std::clamp(engine::Mathf::DeltaAngle(travel, wanted) / 15, -1.0f, 1.0f));
        const bool arrived = left < 0.3f;
        pedals(cc->speed, arrived ? 0 : std::clamp(1.5f + left * 0.3f, 2.0f, 5.0f), -1);
        return !(arrived && cc->speed < 0.5f);
    }
    // Drives round to a waiting trailer's nose (within leadFrames), backs under it and stops,
    // stepping the game one frame at a time with frame(); true once the hitch button shows.
    template <class Frame>
    bool comeUnder(engine::GameObject* trailer, Frame frame, int leadFrames = 50 * 120) {
        cruise = 15;
        lineUpBefore(trailer);
        for (int i = 0; i < leadFrames && drive(); ++i) frame();
        engine::GameObject* hitch = game::SceneObject("UI/Controls/ConnectTrailer");
        for (int i = 0; i < 50 * 60 && !hitch->activeSelf() && backUnder(trailer); ++i) frame();
        stop();
        for (int i = 0; i < 10; ++i) frame();
        return hitch->activeSelf();
    }
    void stop() {
        mobile->gasButton->pressing = false;
        mobile->brakeButton->pressing = true;
        steer(0);
    }
    void letGo() {
        mobile->gasButton->pressing = false;
        mobile->brakeButton->pressing = false;
        mobile->steeringWheel->pressing = false;
    }

    static float flat(engine::Vector3 a, engine::Vector3 b) { return engine::Vector2::Distance({a.x, a.z}, {b.x, b.z}); }
    static float yaw(engine::Vector3 v) { return std::atan2(v.x, v.z) * engine::Mathf::Rad2Deg; }
    static float bearing(engine::Vector3 from, engine::Vector3 to) { return yaw(to - from); }

    std::string kmText() const { return (init->isInside ? init->KMLeftInside : init->KMLeft)->text; }
    float ring() const { return init->NavPercImage->fillAmount(); }
    // Metres of the line still to drive from the rig's place.
    float remaining() const { return remaining(position()); }

    game::Init* init = nullptr;
    game::DashboardButtons* db = nullptr;
    game::RCC_MobileButtons* mobile = nullptr;
    vehicle::CarController* cc = nullptr;
    std::vector<Point> path;
    std::size_t segment = 0;
    float cruise = 55;          // km/h on a straight road
    float worstLaneError = 0;  // metres off the lane's middle on the roads between cities
    float nearestCarGap = 1e9f;  // the shortest gap seen to a car ahead on the way, metres

private:
    static constexpr float WheelBase = 4.2f;
    static constexpr float PlazaHalf = 160;
    static constexpr float FrontReach = 4;  // from the truck's root to its bumper  // the tractor's, front axle to the drive axles

    void steer(float value) {
        mobile->steeringWheel->pressing = true;
        mobile->steeringWheel->angle = value * mobile->steeringWheel->maximumAngle;
    }
    // The gas or the brake toward the wanted speed. The direction is changed standing, on
    // the cockpit's selector (D / R in automatic, a gear at a time in manual); a scheme
    // without one swaps the pedals' roles in reverse.
    void pedals(float speed, float wanted, int direction) {
        if (cc->direction != direction) {
            mobile->gasButton->pressing = false;
            mobile->brakeButton->pressing = true;
            if (speed < 1 && !cc->changingGear) {
                if (!cc->semiAutomaticGear) {
                    // Held at a standstill: the brake selects reverse, the gas drive.
                    mobile->gasButton->pressing = direction > 0;
                    mobile->brakeButton->pressing = direction < 0;
                } else if (cc->automaticGear) {
                    if (db->gearReverse != (direction < 0)) db->OnClick("Gear");
                } else db->OnClick(direction < 0 ? "GearDown" : "GearUp");
            }
            return;
        }
        const bool faster = speed < wanted - 0.5f, slower = speed > wanted + 1.5f || wanted == 0;
        const bool swapped = direction < 0 && !cc->semiAutomaticGear;
        mobile->gasButton->pressing = swapped ? slower : faster;
        mobile->brakeButton->pressing = swapped ? faster : slower;
    }
    float along(std::size_t i, engine::Vector3 p) const {
        const engine::Vector3 a = path[i].at, b = path[i + 1].at;
        const float dx = b.x - a.x, dz = b.z - a.z, l2 = dx * dx + dz * dz;
        return l2 > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / l2 : 1;
    }
    float toSegment(std::size_t i, engine::Vector3 p) const {
        const float t = std::clamp(along(i, p), 0.0f, 1.0f);
        const engine::Vector3 a = path[i].at, b = path[i + 1].at;
        return flat(p, a + (b - a) * t);
    }
    engine::Vector3 ahead(engine::Vector3 p, float distance) const {
        const engine::Vector3 a = path[segment].at, b = path[segment + 1].at;
        engine::Vector3 at = a + (b - a) * std::clamp(along(segment, p), 0.0f, 1.0f);
        for (std::size_t i = segment + 1; i < path.size(); ++i) {
            const float l = flat(at, path[i].at);
            if (l >= distance) return at + (path[i].at - at) * (distance / l);
            distance -= l;
            at = path[i].at;
        }
        return at;
    }
    // The speed that keeps a safe gap to the nearest car standing in or moving along the next
    // stretch of the line (km/h), or no limit on a clear way.
    float trafficPace(engine::Vector3 p, float speed) {
        float gap = 1e9f, their = 0;
        for (traffic::TrafficCar* car : engine::Scene::FindObjectsOfType<traffic::TrafficCar>()) {
            const engine::Vector3 c = car->transform()->position();
            if (flat(c, p) > 120) continue;
            // Along the line ahead: the first stretch that passes within a lane's half of the car.
            float walked = 0;
            engine::Vector3 at = p;
            for (std::size_t i = segment + 1; i < path.size() && walked < 100; ++i) {
                const engine::Vector3 a = at, b = path[i].at;
                const float l = flat(a, b);
                const float t = l > 0 ? std::clamp(((c.x - a.x) * (b.x - a.x) + (c.z - a.z) * (b.z - a.z)) / (l * l), 0.0f, 1.0f) : 0;
                if (flat(c, a + (b - a) * t) < 2.6f + car->width / 2) {
                    const float ahead = walked + t * l - car->length / 2 - FrontReach;
                    if (ahead > -FrontReach && ahead < gap) {
                        gap = ahead;
                        their = car->speed() * 3.6f;
                    }
                    break;
                }
                walked += l;
                at = b;
            }
        }
        nearestCarGap = std::min(nearestCarGap, gap);
        if (gap > 1e8f) return 1e9f;
        // Two seconds and a standing gap behind it; the rest of the gap to brake in.
        const float room = gap - 8 - speed / 3.6f * 2;
        return std::max(0.0f, std::min(their + room * 1.5f, their + 5 + std::max(0.0f, room)));
    }
    float remaining(engine::Vector3 p) const {
        if (path.size() < 2) return 0;
        const engine::Vector3 a = path[segment].at, b = path[segment + 1].at;
        const float t = std::clamp(along(segment, p), 0.0f, 1.0f);
        float left = flat(a + (b - a) * t, b);
        for (std::size_t i = segment + 1; i + 1 < path.size(); ++i) left += flat(path[i].at, path[i + 1].at);
        // Short of the line's end the rig's distance counts; past it, nothing is left.
        return segment + 2 == path.size() && t >= 1 ? 0 : left;
    }
};

}  // namespace jobs_test
