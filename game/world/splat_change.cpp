#include "game/world/splat_change.h"

#include "engine/core/gameobject.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"

namespace game {

namespace {
// The ground piece's renderer when other is a detailed ground piece, else null.
engine::Renderer* groundOf(engine::Collider* other, SplatChange** splat) {
    if (!other || other->gameObject()->layer() != CheckSplat::GroundLayer) return nullptr;
    *splat = other->gameObject()->GetComponent<SplatChange>();
    return *splat ? other->gameObject()->GetComponent<engine::Renderer>() : nullptr;
}
}  // namespace

void CheckSplat::OnTriggerEnter(engine::Collider* other) {
    SplatChange* splat = nullptr;
    if (engine::Renderer* r = groundOf(other, &splat)) r->sharedMaterials = splat->materials;
}

void CheckSplat::OnTriggerExit(engine::Collider* other) {
    SplatChange* splat = nullptr;
    engine::Renderer* r = groundOf(other, &splat);
    if (!r || !grass) return;
    // Every sub-mesh goes back to grass, so a piece with several detail layers reads plain.
    for (auto& m : r->sharedMaterials) m = grass;
}

void CheckSplat::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("grass", grass);
}

void SplatChange::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("materials", materials);
}

LH_REGISTER_COMPONENT(CheckSplat, t) {}
LH_REGISTER_COMPONENT(SplatChange, t) {}

}  // namespace game
