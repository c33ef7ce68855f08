/*
 * Runs the wheels of one body through a Bullet raycast vehicle each substep. updateAction() copies
 * the components' settings in, gathers what the rays may meet, simulates or merely casts the
 * wheels, and writes the results back. The load and speed written back feed the rolling resistance
 * of the next substep. One index names the same wheel in the vehicle, in the record and rotation
 * lists and in the raycaster's hits, so their order must never shift.
 */
#include "engine/physics/wheel_set.h"

#include <cmath>

#include "engine/physics/physics.h"
#include "engine/physics/ray_cast.h"

namespace engine {

namespace {
// Below this a braked vehicle is held, as full brakes would otherwise let it creep.
constexpr float holdSpeed = 0.3f;
// One radian per second is about 9.55 revolutions per minute.
constexpr float rpmPerRadianPerSecond = 60.0f / (2.0f * Mathf::PI);

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    const btCollisionObject* self = body->body.get();
    int layer = body->layer;
    RayResult r;
    // The callback returns true for objects the ray may hit. Objects without an owner are passed
    // over as well, since their layer can't be looked up.
    bool found = region.cast(impl->world, from, to, [&](const btCollisionObject* obj, int) {
        auto* owner = static_cast<const Owner*>(obj->getUserPointer());
        if (obj == self || !owner || !obj->hasContactResponse()) return false;
        return !Physics::GetIgnoreLayerCollision(layer, layerOf(*owner));
    }, r);
    if (!found) {
        // A miss also takes an entry; otherwise the hits of the following wheels would move down
        // and be reported for the wrong wheel.
        hits.push_back(nullptr);
        return nullptr;
    }
    result.m_hitPointInWorld = from.lerp(to, r.fraction);
    result.m_hitNormalInWorld = r.normal;
    result.m_distFraction = r.fraction;
    hits.push_back(impl->colliderOf(r.object, r.child));
    return const_cast<btCollisionObject*>(r.object);
}

WheelSet::WheelSet(PhysicsWorld::Impl& impl, BodyRecord& body)
    : impl_(impl), body_(body), vehicle_(btRaycastVehicle::btVehicleTuning(), body.body.get(), &raycaster_) {
    raycaster_.impl = &impl;
    raycaster_.body = &body;
    vehicle_.setCoordinateSystem(0, 1, 2);
    btRaycastVehicle::btVehicleTuning tuning;
    for (WheelRecord* w : body.wheels) {
        WheelCollider* wheel = w->wheel;
        // The point and directions given here are placeholders that place() overwrites. The record
        // and rotation must be pushed before place() runs, because it reaches both by index.
        btWheelInfo& info = vehicle_.addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                              wheel->suspensionDistance, wheel->radius, tuning, false);
        // Bullet leaves these unset until the body is first simulated: a kinematic trailer
        // would report a load of whatever the memory held.
        info.m_wheelsSuspensionForce = 0;
        info.m_skidInfo = 1;
        info.m_suspensionRelativeVelocity = 0;
        info.m_clippedInvContactDotSuspension = 1;
        wheels_.push_back(w);
        localRotations_.emplace_back();
        place(wheels_.size() - 1);
    }
}

void WheelSet::place(std::size_t i) {
    WheelRecord* w = wheels_[i];
    Transform* t = w->wheel->transform();
    Transform* bt = body_.rb->transform();
    // Expresses the wheel's world pose in the body's frame, which is the frame Bullet expects for
    // the connection point, direction and axle.
    btTransform local = impl_.bodyFrame(body_).inverse() *
                        btTransform(toBullet(t->rotation()), toBullet(t->position()));
    btWheelInfo& info = vehicle_.getWheelInfo(static_cast<int>(i));
    info.m_chassisConnectionPointCS = local.getOrigin();
    info.m_wheelDirectionCS = local.getBasis() * btVector3(0, -1, 0);
    // Bullet rolls forward along up × axle, so the axle points left.
    info.m_wheelAxleCS = local.getBasis() * btVector3(-1, 0, 0);
    localRotations_[i] = fromBullet(local.getRotation());
    // The difference stays the same when both versions advance together: 12 and 9 give 3, as do 13
    // and 10. follow() places the wheel again only when the difference or the parent changes.
    w->version = t->version() - bt->version();
    w->parent = t->parent();
}

void WheelSet::follow() {
    Transform* bt = body_.rb->transform();
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        WheelRecord* w = wheels_[i];
        if (!w) continue;
        Transform* t = w->wheel->transform();
        if (t->version() - bt->version() != w->version || t->parent() != w->parent) place(i);
    }
}

// The slot is emptied, not erased, so the wheels after it keep their index. Loops that use the
// records must therefore skip nulls.
void WheelSet::forget(WheelRecord* wheel) {
    for (auto& w : wheels_)
        if (w == wheel) w = nullptr;
}

void WheelSet::configure(btScalar h) {
    btRigidBody* chassis = body_.body.get();
    // Bullet scales suspension forces by the chassis mass; dividing here keeps them in newtons.
    float mass = chassis->getInvMass() > 0 ? 1.0f / chassis->getInvMass() : 1.0f;
    vehicle_.cornering.resize(wheels_.size());
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        if (!wheels_[i]) continue;
        const WheelCollider* w = wheels_[i]->wheel;
        btWheelInfo& info = vehicle_.getWheelInfo(static_cast<int>(i));
        // The floors keep a zero or negative setting from reaching the vehicle; the radius is also
        // a divisor for the torques below.
        float radius = Mathf::Max(w->radius, 0.05f);
        float travel = Mathf::Max(w->suspensionDistance, 0.01f);
        info.m_wheelsRadius = radius;
        info.m_suspensionRestLength1 = travel;  // Bullet's rest length is full extension
        info.m_maxSuspensionTravelCm = travel * 100.0f;
        // A spring of 35000 N/m on a 1000 kg chassis is passed as 35, which Bullet multiplies by
        // the mass again. A body with no inverse mass counts as 1 kg here, avoiding a division by
        // zero.
        info.m_suspensionStiffness = Mathf::Max(w->spring, 0.0f) / mass;
        info.m_wheelsDampingCompression = info.m_wheelsDampingRelaxation = Mathf::Max(w->damper, 0.0f) / mass;
        info.m_frictionSlip = Mathf::Max(w->friction, 0.0f);
        info.m_rollInfluence = Mathf::Clamp01(w->rollInfluence);
        vehicle_.cornering[i] = Mathf::Max(w->corneringStiffness, 0.0f);
        info.m_maxSuspensionForce = 1.0e6f;
        info.m_steering = w->steerAngle * Mathf::Deg2Rad;
        // This is the load from the previous substep, as report() left it; a wheel that was in the
        // air has 0 and so no rolling resistance.
        float load = w->hit_.force;
        float resistance = Mathf::Max(w->rollingResistance, 0.0f) * load;
        if (w->brakeTorque > 0) {
            // Bullet ignores the brake while any drive force is set; it takes an impulse.
            info.m_engineForce = 0;
            // With 1000 N·m on a 0.5 m wheel and 80 N of resistance, the brake force is 2080 N, or
            // an impulse of about 35 for h = 1/60.
            info.m_brake = (w->brakeTorque / radius + resistance) * h;
        } else if (w->motorTorque != 0) {
            // A driven wheel has no brake to carry the rolling drag, so it is taken from the drive
            // force, against the direction the wheel was last rolling. At a standstill there is
            // none.
            float rolling = w->rpm_ > 0 ? resistance : (w->rpm_ < 0 ? -resistance : 0.0f);
            info.m_engineForce = w->motorTorque / radius - rolling;
            info.m_brake = 0;
        } else {
            info.m_engineForce = 0;
            info.m_brake = resistance * h;
        }
    }
}

void WheelSet::holdWhenBraked() {
    holding_ = false;
    int grounded = 0, braked = 0;
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        if (!wheels_[i]) continue;
        const WheelCollider* w = wheels_[i]->wheel;
        // Drive torque on one wheel rules out holding, even if that wheel is off the ground, so
        // the body can pull away.
        if (w->motorTorque != 0) return;
        if (!vehicle_.getWheelInfo(static_cast<int>(i)).m_raycastInfo.m_isInContact) continue;
        ++grounded;
        if (w->brakeTorque > 0) ++braked;
    }
    // At least half of the wheels on the ground must be braked: with six grounded, three are
    // enough.
    if (grounded == 0 || braked * 2 < grounded) return;
    btRigidBody* chassis = body_.body.get();
    btVector3 up = chassis->getWorldTransform().getBasis().getColumn(1);
    btVector3 v = chassis->getLinearVelocity();
    btVector3 along = v - up * up.dot(v);
    if (along.length() >= holdSpeed) return;
    // Only motion in the chassis plane is stopped. Speed along its up axis stays, so the
    // suspension can go on settling.
    chassis->setLinearVelocity(v - along);
    btVector3 w = chassis->getAngularVelocity();
    // Turning about the up axis is removed, while pitch and roll stay for the suspension to work
    // out.
    chassis->setAngularVelocity(w - up * up.dot(w));
    // Gravity's pull down the slope would move it a little every substep before the brakes
    // act; the brakes hold against it instead.
    btVector3 g = chassis->getGravity() / chassis->getInvMass();
    // Just the part of the weight lying in the chassis plane is countered; the rest is left for
    // the springs to carry.
    holdForce_ = -(g - up * up.dot(g));
    holding_ = true;
}

void WheelSet::report(btScalar h) {
    btRigidBody* chassis = body_.body.get();
    const btTransform& x = chassis->getWorldTransform();
    Quaternion bodyRotation = fromBullet(x.getRotation());
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        if (!wheels_[i]) continue;
        WheelCollider* w = wheels_[i]->wheel;
        const btWheelInfo& info = vehicle_.getWheelInfo(static_cast<int>(i));
        const auto& ray = info.m_raycastInfo;
        w->grounded_ = ray.m_isInContact;
        w->suspensionLength_ = ray.m_suspensionLength;
        w->hit_.point = fromBullet(ray.m_contactPointWS);
        w->hit_.normal = fromBullet(ray.m_contactNormalWS);
        w->hit_.force = ray.m_isInContact ? info.m_wheelsSuspensionForce : 0.0f;
        w->hit_.collider = i < raycaster_.hits.size() ? raycaster_.hits[i] : nullptr;
        // Rolling speed from the ground speed at the wheel, along the steered wheel.
        Quaternion steer = Quaternion::AngleAxis(w->steerAngle, Vector3::up());
        Quaternion wheelRotation = bodyRotation * localRotations_[i] * steer;
        if (ray.m_isInContact) {
            btVector3 v = chassis->getVelocityInLocalPoint(ray.m_hardPointWS - chassis->getCenterOfMassPosition());
            float forward = Vector3::Dot(fromBullet(v), wheelRotation * Vector3::forward());
            // At 10 m/s a 0.5 m wheel turns at 20 radians per second, about 191 rpm.
            w->rpm_ = forward / Mathf::Max(w->radius, 0.05f) * rpmPerRadianPerSecond;
        } else {
            // Off the ground there is no road speed to follow, so the wheel loses one percent of
            // its speed each substep.
            w->rpm_ *= 0.99f;
        }
        // One revolution per minute is 6 degrees per second. Wrapping at 360 keeps the angle
        // small, so it doesn't lose precision over a long drive.
        w->spin_ = Mathf::Repeat(w->spin_ + w->rpm_ * 6.0f * h, 360.0f);
        w->position_ = fromBullet(ray.m_hardPointWS + ray.m_wheelDirectionWS * ray.m_suspensionLength);
        // The spin comes last in the product, so it turns about the axle as already steered.
        w->rotation_ = wheelRotation * Quaternion::AngleAxis(w->spin_, Vector3::right());
    }
}

void WheelSet::updateAction(btCollisionWorld*, btScalar h) {
    btRigidBody* chassis = body_.body.get();
    configure(h);
    bool driven = false;
    for (WheelRecord* w : wheels_)
        if (w && w->wheel->motorTorque != 0) driven = true;
    // A sleeping body would never answer the motor, so it is woken before the test below chooses
    // between simulating and merely casting.
    if (driven && body_.dynamic() && !chassis->isActive()) chassis->activate();
    raycaster_.hits.clear();
    // Cleared here too, because a sleeping or kinematic body never reaches holdWhenBraked() and
    // would keep an old holding force.
    holding_ = false;
    // Must follow configure(), as the rays' length depends on the suspension travel and radius set
    // there.
    gatherRayRegion();
    if (body_.dynamic() && chassis->isActive()) {
        vehicle_.updateVehicle(h);
        // Comes after the vehicle update, which casts the rays whose contacts it counts.
        holdWhenBraked();
    } else {
        // Kinematic or asleep: only find where the wheels rest, for their pose.
        for (int i = 0; i < vehicle_.getNumWheels(); ++i) vehicle_.rayCast(vehicle_.getWheelInfo(i));
    }
    report(h);
    raycaster_.region.clear();
}

void WheelSet::gatherRayRegion() {
    // Every wheel's ray from its hard point down its suspension, as the vehicle casts them
    // this substep, with room to spare: a ray outside is cast through the whole world.
    if (vehicle_.getNumWheels() == 0) return;
    const btTransform& chassis = body_.body->getCenterOfMassTransform();
    // The box starts inside out, so the first point sets both corners.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (int i = 0; i < vehicle_.getNumWheels(); ++i) {
        const btWheelInfo& info = vehicle_.getWheelInfo(i);
        const btVector3 from = chassis * info.m_chassisConnectionPointCS;
        const btVector3 to = from + chassis.getBasis() * info.m_wheelDirectionCS *
                                        (info.getSuspensionRestLength() + info.m_wheelsRadius);
        lo.setMin(from);
        lo.setMin(to);
        hi.setMax(from);
        hi.setMax(to);
    }
    const btVector3 room(0.5f, 0.5f, 0.5f);
    raycaster_.region.gather(impl_.world, lo - room, hi + room);
}

}  // namespace engine
