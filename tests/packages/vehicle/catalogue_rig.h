#pragma once
// The game's own truck and trailer templates on a flat road, and the manoeuvres that measure
// how they drive: pulling away, braking, top speed, a long straight run, a lane change and a
// widening circle. Shared by the handling tests and the figures benchmark, so it needs no
// test framework; the caller owns the runtime.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/trailer.h"

namespace catalogue_rig {

using engine::GameObject;
namespace Mathf = engine::Mathf;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Transform;
using engine::Vector3;

constexpr float step = 0.02f;  // the game's fixed step, one a frame
constexpr float g = 9.81f;

struct Rig {
    GameObject* truck = nullptr;
    GameObject* trailer = nullptr;
    vehicle::CarController* cc = nullptr;
    Rigidbody* body = nullptr;
    explicit operator bool() const { return truck && cc && body; }
};

// The models of one resource folder ("Truck", "Trailer"), by name. Read before any runtime
// exists (the cases are listed from it), so from where the runtime will read content.
inline std::vector<std::string> models(const std::string& folder) {
    std::set<std::string> names;
    const char* env = std::getenv("LONGHAUL_CONTENT_DIR");
    std::filesystem::path content = env && *env ? env : LONGHAUL_SOURCE_DIR "/content";
    auto dir = content / "resources" / folder;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.insert(entry.path().stem().string());
    return {names.begin(), names.end()};
}

inline float heading(const GameObject* g) { return Mathf::DeltaAngle(0, g->transform()->eulerAngles().y); }
inline float roll(const GameObject* g) { return Mathf::DeltaAngle(0, g->transform()->eulerAngles().z); }

class Track {
public:
    explicit Track(engine::Runtime& rt) : rt_(rt) {
        engine::Time::setFixedDeltaTime(step);
        GameObject* road = GameObject::Create("Road");
        road->transform()->setPosition({0, -0.5f, 0});
        road->AddComponent<engine::BoxCollider>()->size = {40000, 1, 40000};
    }

    // The truck model at the origin facing +z, engine running, with the trailer model
    // hitched behind it as the game couples one (trailer empty: solo). Settled on its wheels.
    Rig Spawn(const std::string& truckModel, const std::string& trailerModel = "") {
        Rig r;
        GameObject* truckTemplate = engine::Resources::Load("Truck/" + truckModel);
        if (!truckTemplate) return r;
        r.truck = engine::Instantiate(truckTemplate);
        r.truck->transform()->SetPositionAndRotation({0, 1.0f, 0}, Quaternion::identity());
        r.cc = r.truck->GetComponent<vehicle::CarController>();
        r.body = r.truck->GetComponent<Rigidbody>();
        if (!r.cc || !r.body) return r;
        r.cc->engineRunning = true;
        r.cc->semiAutomaticGear = true;
        r.cc->automaticGear = true;
        if (!trailerModel.empty()) {
            GameObject* trailerTemplate = engine::Resources::Load("Trailer/" + trailerModel);
            if (!trailerTemplate) return Rig{};
            r.trailer = engine::Instantiate(trailerTemplate);
            Transform* truckPoint = r.truck->transform()->Find("Static/ConnectPoint");
            Transform* kingpin = r.trailer->transform()->Find("Static/ConnectPoint");
            auto* joint = r.trailer->GetComponent<engine::ConfigurableJoint>();
            if (!truckPoint || !kingpin || !joint) return Rig{};
            Vector3 hitch = truckPoint->localPosition();
            r.trailer->transform()->SetPositionAndRotation(truckPoint->position() - kingpin->localPosition(),
                                                           Quaternion::identity());
            joint->setConnectedBody(r.body);
            joint->connectedAnchor = {0, hitch.y, hitch.z};
            r.trailer->GetComponent<Rigidbody>()->isKinematic = false;
            auto* trailer = r.trailer->GetComponent<vehicle::Trailer>();
            trailer->connected = true;
            trailer->SetVehicle(r.cc);
        }
        frames(100);
        return r;
    }

    void frames(int n) { rt_.StepFrames(n, step); }
    void seconds(float s) { frames(static_cast<int>(std::lround(s / step))); }

private:
    engine::Runtime& rt_;
};

// Throttle that holds a speed, with the brake above it: what cruise control would do.
inline void hold(Rig& r, float kmh) {
    float error = kmh - r.cc->speed;
    r.cc->throttleInput = std::clamp(error * 0.25f + 0.35f, 0.0f, 1.0f);
    r.cc->brakeInput = error < -3 ? std::clamp(-error * 0.1f, 0.0f, 1.0f) : 0.0f;
}

// Seconds of full throttle from rest to kmh; negative when it never gets there.
inline float SecondsTo(Track& track, Rig& r, float kmh, float limit = 240) {
    r.cc->throttleInput = 1;
    r.cc->brakeInput = 0;
    for (float t = 0; t < limit; t += step) {
        if (r.cc->speed >= kmh) return t;
        track.frames(1);
    }
    return -1;
}

// Metres from kmh to a stop under full brakes, going straight.
inline float BrakingDistance(Track& track, Rig& r, float kmh) {
    if (SecondsTo(track, r, kmh) < 0) return -1;
    r.cc->throttleInput = 0;
    r.cc->brakeInput = 1;
    Vector3 from = r.truck->transform()->position();
    for (int i = 0; i < 3000 && r.cc->speed > 0.5f; ++i) track.frames(1);
    r.cc->brakeInput = 0;
    Vector3 to = r.truck->transform()->position();
    from.y = to.y = 0;
    return Vector3::Distance(from, to);
}

// How a run went: the largest departures from a straight upright drive.
struct Drive {
    float topSpeed = 0;     // km/h, the highest seen
    float endSpeed = 0;     // km/h at the end
    float drift = 0;        // metres sideways from the line it started on
    float yaw = 0;          // degrees off its heading
    float roll = 0;         // degrees, truck or trailer
    float bend = 0;         // degrees between truck and trailer
    float lateralG = 0;     // the hardest sideways pull, over a quarter second
};

inline void watch(const Rig& r, Drive& run, float line) {
    run.topSpeed = std::max(run.topSpeed, r.cc->speed);
    run.endSpeed = r.cc->speed;
    run.drift = std::max(run.drift, std::fabs(r.truck->transform()->position().x - line));
    run.yaw = std::max(run.yaw, std::fabs(heading(r.truck)));
    run.roll = std::max(run.roll, std::fabs(roll(r.truck)));
    if (r.trailer) {
        run.roll = std::max(run.roll, std::fabs(roll(r.trailer)));
        run.bend = std::max(run.bend, std::fabs(Mathf::DeltaAngle(heading(r.trailer), heading(r.truck))));
    }
}

// Full throttle, hands off the wheel, for the given seconds.
inline Drive Straight(Track& track, Rig& r, float secs) {
    Drive run;
    r.cc->throttleInput = 1;
    r.cc->brakeInput = 0;
    r.cc->steerInput = 0;
    float line = r.truck->transform()->position().x;
    for (float t = 0; t < secs; t += step) {
        track.frames(1);
        watch(r, run, line);
    }
    return run;
}

inline void reach(Track& track, Rig& r, float kmh) {
    for (int i = 0; i < 4000 && r.cc->speed < kmh - 1; ++i) {
        hold(r, kmh);
        track.frames(1);
    }
    track.seconds(3);
}

// Moving over one lane at kmh and settling there, watched for 12 s. Smoothly: a driver
// steering toward the new lane (3.5 m over), easing off as the truck lines up with it.
// Hard: the keys, full lock one way for a second and the other way for a second, the
// roughest a player on a keyboard would do it.
inline Drive LaneChange(Track& track, Rig& r, float kmh, bool hard = false) {
    reach(track, r, kmh);
    const float offset = 3.5f;
    float line = r.truck->transform()->position().x;
    Drive run;
    Vector3 before = r.body->velocity;
    for (int i = 0; i * step < 12; ++i) {
        float t = i * step;
        hold(r, kmh);
        if (hard) {
            // As the keyboard ramps the steering: on at 2.5 a second, back at 4.
            float key = t < 1 ? 1.0f : (t < 2 ? -1.0f : 0.0f);
            float rate = key == 0 ? 4.0f : 2.5f;
            r.cc->steerInput = Mathf::MoveTowards(r.cc->steerInput, key, rate * step);
        } else {
            float toLane = line + offset - r.truck->transform()->position().x;
            float wanted = std::clamp(toLane * 1.5f, -5.0f, 5.0f);  // degrees of heading
            r.cc->steerInput = std::clamp((wanted - heading(r.truck)) * 0.3f, -1.0f, 1.0f);
        }
        track.frames(1);
        watch(r, run, line);
        if (i % 12 == 11) {
            Vector3 v = r.body->velocity;
            v.y = before.y = 0;
            float turned = Vector3::Angle(before, v) * Mathf::Deg2Rad / (12 * step);
            run.lateralG = std::max(run.lateralG, v.magnitude() * turned / g);
            before = v;
        }
    }
    r.cc->steerInput = 0;
    run.drift = std::fabs(r.truck->transform()->position().x - line);  // where it ended up
    return run;
}

// The limit of the tractor in a bend: at kmh the steering is wound on slowly to full lock.
// The sideways pull grows until the tyres let go or the truck lifts its inner wheels.
struct Limit {
    float lateralG = 0;   // the most it pulled
    bool slid = false;    // the tyres gave way: more lock gave no more pull, or it spun
    bool tipped = false;  // truck or trailer rolled past 10° (and over)
};

inline Limit Circle(Track& track, Rig& r, float kmh, float windUpSeconds = 20) {
    reach(track, r, kmh);
    Limit limit;
    auto flat = [&r] {
        Vector3 v = r.body->velocity;
        v.y = 0;
        return v;
    };
    Vector3 before = flat();  // half a second ago
    float lockAtBest = 0;
    const int span = 25;
    for (int i = 0; i * step < windUpSeconds + 5; ++i) {
        float input = std::min(1.0f, i * step / windUpSeconds);
        hold(r, kmh);
        r.cc->steerInput = input;
        track.frames(1);
        Vector3 v = flat();
        float speed = v.magnitude();
        Vector3 forward = r.truck->transform()->forward();
        forward.y = 0;
        float rolled = std::fabs(roll(r.truck));
        if (r.trailer) rolled = std::max(rolled, std::fabs(roll(r.trailer)));
        if (rolled > 10) limit.tipped = true;
        if (speed > 1 && Vector3::Angle(forward, v) > 8) limit.slid = true;
        if (limit.tipped || limit.slid) break;
        if (i % span == 0 && i > 0) {
            // The pull is the speed times the rate the path turns.
            float turned = Vector3::Angle(before, v) * Mathf::Deg2Rad / (span * step);
            before = v;
            float pull = speed * turned / g;
            if (pull > limit.lateralG * 1.02f) {
                limit.lateralG = pull;
                lockAtBest = input;
            } else if (input > lockAtBest * 1.3f + 0.05f) {
                limit.slid = true;  // a third more lock and nothing more from the tyres
                break;
            }
        }
    }
    r.cc->steerInput = 0;
    return limit;
}

}  // namespace catalogue_rig
