/*
 * Keeps a traffic vehicle's place as a lane and a distance along it, and derives the pose of the
 * vehicle and its trailer from that. Place puts it on a lane, enterNextLane carries it across a
 * lane's end, and updatePose writes the transforms through roadPoint, which also reaches into the
 * neighbouring lanes. ReturnToPool clears the lanes, so onRoad is false until the next Place.
 * Awake adds the physics parts the object lacks.
 */
#include "packages/traffic/traffic_car.h"

#include "engine/app/debug.h"
#include "engine/core/gameobject.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace traffic {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr const char* kSensorName = "Player Sensor";

// Heading over a stretch of road rather than one segment, so cars turn smoothly at waypoints.
Quaternion headingBetween(Vector3 behind, Vector3 ahead) {
    return Quaternion::LookRotation(ahead - behind, Vector3::up());
}
}  // namespace

bool TrafficCar::onRoad() const { return lane_ && gameObject()->activeSelf() && lane_->isOpen(); }

float TrafficCar::rearReach() const {
    // With the default sizes a rig reaches 9.5 + 6.8 = 16.3 m back.
    return towsTrailer() ? trailerOffset + trailerLength * 0.5f : length * 0.5f;
}

float TrafficCar::cruiseSpeed() const {
    const float limit = lane_ ? engine::Mathf::Min(maxSpeed, lane_->speedLimit) : maxSpeed;
    // Limits are in km/h and speeds in m/s: 90 becomes 25. A negative limit counts as standstill.
    return engine::Mathf::Max(0.0f, limit) / 3.6f;
}

void TrafficCar::Place(TrafficLane* lane, float distance) {
    lane_ = lane;
    previous_ = nullptr;
    next_ = lane ? lane->PickNext() : nullptr;
    distance_ = distance;
    // lane_ must already be set, as cruiseSpeed reads its speed limit.
    speed_ = cruiseSpeed();
    if (lane) updatePose();
}

void TrafficCar::Refresh() {
    if (!gameObject()->activeSelf()) return;
    // A closed lane also counts as off the road, so an active car on one goes back to the pool.
    if (!onRoad()) {
        ReturnToPool();
        return;
    }
    speed_ = 0;
    updatePose();
}

void TrafficCar::ReturnToPool() {
    lane_ = previous_ = next_ = nullptr;
    speed_ = 0;
    gameObject()->SetActive(false);
}

bool TrafficCar::enterNextLane() {
    TrafficLane* next = next_.get();
    if (!next || !next->isOpen()) return false;
    // Carries the overshoot over: 103 m on a 100 m lane becomes 3 m on the next. This must come
    // before lane_ changes, since it needs the old lane's length.
    distance_ -= lane_->length();
    previous_ = lane_;
    lane_ = next;
    next_ = next->PickNext();
    return true;
}

Vector3 TrafficCar::roadPoint(float distance) const {
    const float laneLength = lane_->length();
    // Distance -4 with a previous lane of 50 m is its point at 46 m. Without a previous lane, as
    // after Place, the current lane's line is extended straight back instead.
    if (distance < 0 && previous_) return previous_->path().PointAt(previous_->length() + distance);
    if (distance > laneLength && next_) return next_->path().PointAt(distance - laneLength);
    return lane_->path().PointAt(distance);
}

void TrafficCar::updatePose() {
    // The heading spans 30% of the length to each side, with at least half a metre so the two
    // points stay apart on short vehicles.
    const float reach = engine::Mathf::Max(0.5f, length * 0.3f);
    transform()->SetPositionAndRotation(
        roadPoint(distance_), headingBetween(roadPoint(distance_ - reach), roadPoint(distance_ + reach)));
    if (!towsTrailer()) return;
    // The trailer follows the road on its own, so just after a lane change this is negative and
    // roadPoint places it on the previous lane.
    const float at = distance_ - trailerOffset;
    const float trailerReach = engine::Mathf::Max(0.5f, trailerLength * 0.3f);
    trailer->transform()->SetPositionAndRotation(
        roadPoint(at), headingBetween(roadPoint(at - trailerReach), roadPoint(at + trailerReach)));
}

void TrafficCar::ensureBody() {
    // Traffic is moved by hand: a kinematic body, so the player's truck hits it as something
    // solid that moves and trigger volumes (depots, stations) see it pass.
    if (!GetComponent<engine::Rigidbody>()) {
        auto* body = gameObject()->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
    }
    const Vector3 size{width, height, length};
    auto addBox = [&](engine::GameObject* on, Vector3 boxSize, bool isTrigger) {
        auto* box = on->AddComponent<engine::BoxCollider>();
        box->size = boxSize;
        // The origin lies on the road surface, so the box is raised by half its height to stand on
        // it.
        box->center = {0, boxSize.y * 0.5f, 0};
        box->isTrigger = isTrigger;
    };

    engine::Transform* sensor = transform()->Find(kSensorName);
    if (!sensor) {
        sensor = engine::GameObject::Create(kSensorName, gameObject()->scene())->transform();
        sensor->gameObject()->setLayer(gameObject()->layer());  // it meets what the car meets
        sensor->SetParent(transform(), false);
    }
    if (!sensor->GetComponent<engine::Collider>()) addBox(sensor->gameObject(), size, true);

    // A template without colliders of its own still gets a body the size of the vehicle.
    bool solid = false;
    // Triggers do not count as solid, so the sensor box added above does not keep the vehicle from
    // getting a solid one.
    for (const engine::Collider* c : GetComponentsInChildren<engine::Collider>(true)) solid = solid || !c->isTrigger;
    if (solid) return;
    addBox(gameObject(), size, false);
    if (towsTrailer()) addBox(trailer.get(), {width, height, trailerLength}, false);
}

void TrafficCar::Awake() {
    // Without a trailer object towsTrailer() is false, so the pose, reach and collider code treat
    // the vehicle as a single body.
    if (hasTrailer && !trailer)
        engine::Debug::LogWarning("Traffic vehicle '{}' is marked as having a trailer but names none; it drives without one",
                                  gameObject()->path());
    ensureBody();
}

void TrafficCar::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("isTruck", isTruck);
    v("hasTrailer", hasTrailer);
    v("trailer", trailer);
    v("length", length);
    v("width", width);
    v("height", height);
    v("trailerOffset", trailerOffset);
    v("trailerLength", trailerLength);
    v("maxSpeed", maxSpeed);
    v("acceleration", acceleration);
    v("braking", braking);
    v("minGap", minGap);
    v("timeGap", timeGap);
}

LH_REGISTER_COMPONENT(TrafficCar, t) { t.method("Refresh", &TrafficCar::Refresh); }

}  // namespace traffic
