/*
 * PointAt binds the two handles and switches the arrow on, and LateUpdate then places and turns it
 * until its target goes; another PointAt shows it again.
 */
#include "game/cockpit/guide_arrow.h"

#include "engine/core/gameobject.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"

namespace game {

void GuideArrow::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("followTarget", followTarget);
    v("lookAtTarget", lookAtTarget);
    v("height", height);
}

void GuideArrow::PointAt(engine::Transform* target, engine::GameObject* truck) {
    engine::Transform* head = truck ? truck->transform()->Find("Chassis/Head") : nullptr;
    followTarget = head ? head : truck ? truck->transform() : nullptr;
    lookAtTarget = target;
    // A null target hides the arrow at once.
    gameObject()->SetActive(target != nullptr);
}

void GuideArrow::LateUpdate() {
    if (!lookAtTarget) {
        // What it pointed at has gone: an arrow pointing nowhere would only mislead.
        gameObject()->SetActive(false);
        return;
    }
    if (followTarget) transform()->setPosition(followTarget->position() + engine::Vector3(0, height, 0));
    // Measured after the move above, so the direction fits the arrow's new place.
    engine::Vector3 to = lookAtTarget->position() - transform()->position();
    to.y = 0;  // level: it points along the ground
    // Right above the target the levelled vector is almost zero and has no direction, so the last
    // rotation is kept.
    if (to.sqrMagnitude() > 1e-6f) transform()->setRotation(engine::Quaternion::LookRotation(to));
}

LH_REGISTER_COMPONENT(GuideArrow, t) {}

}  // namespace game
