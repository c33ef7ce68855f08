/*
 * Start looks the hitch button up once; after that, another coupling's collider entering or
 * leaving this trigger switches the button on or off.
 */
#include "game/jobs/connect_collider.h"

#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "game/cockpit/scene_paths.h"

namespace game {

namespace {

// Tests the name of the collider's own object, so a vehicle's differently named colliders leave
// the button as it is.
bool isCoupling(const engine::Collider* c) { return c->gameObject()->name() == "ConnectCollider"; }

}  // namespace

void ConnectCollider::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("connectTrailerButton", connectTrailerButton);
}

void ConnectCollider::Start() { connectTrailerButton = SceneObject("UI/Controls/ConnectTrailer"); }

void ConnectCollider::OnTriggerEnter(engine::Collider* other) {
    if (isCoupling(other) && connectTrailerButton) connectTrailerButton->SetActive(true);
}

void ConnectCollider::OnTriggerExit(engine::Collider* other) {
    if (isCoupling(other) && connectTrailerButton) connectTrailerButton->SetActive(false);
}

LH_REGISTER_COMPONENT(ConnectCollider, t) {}

}  // namespace game
