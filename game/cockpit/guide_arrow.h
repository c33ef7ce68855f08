#pragma once
// The arrow over the cab that points the way to a trailer waiting at the depot: it keeps
// itself a little above its follow target and turns toward its look-at target.
#include "engine/core/component.h"

namespace game {

class GuideArrow : public engine::Component {
public:
    engine::Handle<engine::Transform> followTarget;
    engine::Handle<engine::Transform> lookAtTarget;
    float height = 3;  // metres above the follow target

    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;
};

}  // namespace game
