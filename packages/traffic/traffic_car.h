#pragma once
// A traffic vehicle: a car or a truck, some trucks pulling a trailer. Its origin is the
// middle of its body on the road surface. Traffic is not driven by physics: the spawner
// moves every car along its lanes in one step a frame, and a car keeps only its place on
// the road and the way it drives.
//
// Each car is a kinematic body with a child "Player Sensor", a trigger box around the car:
// the game clears traffic off a spot by switching off the parents of the sensors found
// there. What the template lacks of these is made here, and a template without solid
// colliders of its own gets boxes the size of the car and its trailer.
#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "packages/traffic/traffic_lane.h"

namespace traffic {

class TrafficCar : public engine::Component {
public:
    bool isTruck = false;
    bool hasTrailer = false;
    engine::Handle<engine::GameObject> trailer;  // a child, origin in the middle of its body

    // Size of the body (for a truck with a trailer, the tractor), metres.
    float length = 4.5f;
    float width = 1.9f;
    float height = 1.5f;
    float trailerOffset = 9.5f;  // along the road from the car's origin back to the trailer's
    float trailerLength = 13.6f;

    // How it drives: km/h, m/s², m/s², metres, seconds.
    float maxSpeed = 90;
    float acceleration = 2;
    float braking = 3;     // the deceleration it is comfortable with
    float minGap = 3;      // bumper gap when standing behind something
    float timeGap = 1.2f;  // the gap it keeps at speed, in seconds of travel

    TrafficLane* lane() const { return lane_.get(); }
    // The lane it will carry on into at the end of this one (null at a dead end).
    TrafficLane* nextLane() const { return next_.get(); }
    float distance() const { return distance_; }  // from the start of its lane, metres
    float speed() const { return speed_; }        // m/s

    // On its lane, active and not sent back to the pool.
    bool onRoad() const;
    bool towsTrailer() const { return hasTrailer && trailer; }
    // From the car's origin forward to its front bumper and back to the rear of its rig.
    float frontReach() const { return length * 0.5f; }
    float rearReach() const;
    // The speed it keeps on its lane with the road clear, m/s.
    float cruiseSpeed() const;

    // Puts the car on a lane at a distance from the lane's start, at its cruising speed there.
    void Place(TrafficLane* lane, float distance);
    // Resets a car on the road: back on its lane at its distance, standing, its trailer in
    // line behind it. A car that is active but on no lane goes back to the pool so the
    // spawner places it; a car already back in the pool stays there.
    void Refresh();
    // Takes the car off the road and hides it until it is placed again.
    void ReturnToPool();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    friend class TrafficFlow;
    // Moves on into the next lane at the end of this one; false at a dead end.
    bool enterNextLane();
    // A point of the road at a distance along this lane, reaching into the lanes before and after.
    engine::Vector3 roadPoint(float distance) const;
    void updatePose();
    void ensureBody();

    engine::Handle<TrafficLane> lane_, previous_, next_;
    float distance_ = 0;
    float speed_ = 0;
};

}  // namespace traffic
