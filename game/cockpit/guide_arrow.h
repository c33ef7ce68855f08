#pragma once
// The arrow over the cab that points the way: to the job's trailer waiting at the depot, and
// with the trailer hitched, inside the destination's delivery area, to the bay. It keeps
// itself a little above its follow target and turns toward its look-at target; once that
// target is gone (the trailer taken away, the bay cleared by the delivery) it puts itself away.
#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class GuideArrow : public engine::Component {
public:
    engine::Handle<engine::Transform> followTarget;
    engine::Handle<engine::Transform> lookAtTarget;
    float height = 3;  // metres above the follow target

    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;

    // Shows the arrow over the truck's cab ("Chassis/Head", else the truck itself), pointing at target.
    void PointAt(engine::Transform* target, engine::GameObject* truck);
};

}  // namespace game
