#pragma once
// On the coupling of a truck or trailer ("Static/ConnectCollider"): the cockpit's hitch
// button ("UI/Controls/ConnectTrailer") shows while the other coupling is at this one.
#include "engine/core/component.h"

namespace game {

class ConnectCollider : public engine::Component {
public:
    engine::Handle<engine::GameObject> connectTrailerButton;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
