#pragma once
// A city's delivery area ("Areas/DeliverAreas/<city>"): arriving with the job's trailer at
// its destination offers automatic parking and points the guide arrow at the bay; leaving
// the origin without the trailer points the arrow back at it.
#include "engine/core/component.h"

namespace game {

class DeliverArea : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
