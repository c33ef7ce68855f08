/*
 * Joins the trailer's joint to the truck's body and then moves the trailer so that its connect
 * point meets the truck's. Both points must exist, or an error is logged and nothing moves. The
 * truck is turned only for the moment of joining and gets its rotation back.
 */
#include "game/cockpit/trailer_coupling.h"

#include <cmath>

#include "engine/app/debug.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigidbody.h"

namespace game {

void CoupleTrailer(engine::GameObject* truck, engine::GameObject* trailer) {
    engine::Transform* truckPoint = truck->transform()->Find("Static/ConnectPoint");
    engine::Transform* kingpin = trailer->transform()->Find("Static/ConnectPoint");
    if (!truckPoint || !kingpin) {
        engine::Debug::LogError("cannot hitch " + trailer->name() + ": no Static/ConnectPoint on truck or trailer");
        return;
    }
    engine::Vector3 hitch = truckPoint->localPosition();
    engine::Vector3 anchor{0, hitch.y, hitch.z};
    auto* joint = trailer->GetComponent<engine::ConfigurableJoint>();
    auto* truckBody = truck->GetComponent<engine::Rigidbody>();

    // The joint takes its rest pose as it is joined: join the two lined up.
    engine::Quaternion truckRotation = truck->transform()->rotation();
    truck->transform()->setRotation(trailer->transform()->rotation());
    if (joint) {
        joint->setConnectedBody(truckBody);
        joint->connectedAnchor = anchor;
    }
    truck->transform()->setRotation(truckRotation);

    engine::Vector3 pin = kingpin->localPosition();
    engine::Quaternion back = engine::Quaternion::Euler(0, trailer->transform()->eulerAngles().y - 180, 0);
    // A kingpin at local (0, -1, 4) puts the trailer's origin 1 above and 4 behind the hitch,
    // because back is the trailer's yaw turned by 180 degrees.
    trailer->transform()->setPosition(truckPoint->position() + back * engine::Vector3(0, std::fabs(pin.y), pin.z));
    // Released only once in place, as a trailer waiting at the depot is kinematic.
    if (auto* body = trailer->GetComponent<engine::Rigidbody>()) body->isKinematic = false;
    if (joint) joint->connectedAnchor = anchor;
}

}  // namespace game
