/*
 * Writes this object's name to the save as the current city when a "Player" collider enters, and
 * an empty name when one leaves.
 */
#include "game/jobs/set_city.h"

#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "game/persistence/prefs.h"

namespace game {

void SetCity::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("jobs", jobs);
}

void SetCity::OnTriggerEnter(engine::Collider* other) {
    if (other->CompareTag("Player")) Prefs::CurrentCity = gameObject()->name();
}

void SetCity::OnTriggerExit(engine::Collider* other) {
    // The job board's setDepot skips an empty name.
    if (other->CompareTag("Player")) Prefs::CurrentCity = std::string();
}

LH_REGISTER_COMPONENT(SetCity, t) {}

}  // namespace game
