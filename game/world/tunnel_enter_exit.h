#pragma once
// On a tunnel's trigger volume: no rain falls on the truck while it is inside. Entering
// switches the rain controller ("Assets/Rain") off and leaving switches it on again, whatever
// the weather is doing; the weather keeps driving its strength meanwhile.
#include <vector>

#include "engine/core/component.h"

namespace game {

class TunnelEnterExit : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    // The truck's colliders inside: a cab and a chassis that cross the portal one after the
    // other count as one truck until the last of them has left.
    std::vector<engine::Handle<engine::Collider>> inside_;
};

}  // namespace game
