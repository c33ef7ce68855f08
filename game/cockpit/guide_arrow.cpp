#include "game/cockpit/guide_arrow.h"

#include "engine/core/registry.h"

namespace game {

void GuideArrow::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("followTarget", followTarget);
    v("lookAtTarget", lookAtTarget);
    v("height", height);
}

void GuideArrow::LateUpdate() {
    if (followTarget) transform()->setPosition(followTarget->position() + engine::Vector3(0, height, 0));
    if (!lookAtTarget) return;
    engine::Vector3 to = lookAtTarget->position() - transform()->position();
    to.y = 0;  // level: it points along the ground
    if (to.sqrMagnitude() > 1e-6f) transform()->setRotation(engine::Quaternion::LookRotation(to));
}

LH_REGISTER_COMPONENT(GuideArrow, t) {}

}  // namespace game
