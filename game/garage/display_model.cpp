/*
 * The truck is copied under an inactive holder, loses its unwanted parts, is stripped object by
 * object and only then moves to the real parent. That order is what keeps its behaviours asleep,
 * so new steps that alter the copy belong before the move.
 */
#include "game/garage/display_model.h"

#include "engine/app/debug.h"
#include "engine/assets/resources.h"
#include "engine/core/layers.h"
#include "engine/core/runtime.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"

namespace game {

namespace {

// Parts of a truck that carry no looks, or looks that belong to driving only.
constexpr const char* NotShown[] = {"Wheel Colliders", "PlayerTraffic", "Chassis/Head/Interior", "Chassis/Shadow",
                                    "Chassis/Lights", "Sounds", "All Contact Particles", "All Audio Sources",
                                    "CameraPos", "Static", "COM", "TrafficSpawner", "Arrow"};

// Works down the whole hierarchy. Components to remove are gathered first and destroyed
// afterwards, because destroying them inside the loop would change the list being walked.
void strip(engine::GameObject* g, int layer) {
    g->setTag("Untagged");
    g->setLayer(layer);
    std::vector<engine::Component*> drop;
    for (const auto& c : g->components()) {
        engine::Component* k = c.get();
        // The casts test base types, so every kind of renderer survives. The transform stays
        // because the hierarchy hangs on it.
        if (k == g->transform() || dynamic_cast<engine::Renderer*>(k) || dynamic_cast<engine::MeshFilter*>(k)) continue;
        drop.push_back(k);
    }
    for (engine::Component* k : drop) engine::DestroyImmediate(k);
    for (engine::Transform* child : g->transform()->children()) strip(child->gameObject(), layer);
}

}  // namespace

engine::GameObject* MakeDisplayModel(const std::string& resource, engine::Transform* parent, const std::string& name,
                                     const std::string& layer) {
    engine::GameObject* model = engine::Resources::Load(resource);
    if (!model) {
        engine::Debug::LogWarning("There is no truck model {} to show", resource);
        return nullptr;
    }
    // Made inside an inactive holder, so none of the truck's behaviours wakes before it is
    // stripped.
    engine::GameObject* holder = engine::GameObject::Create(name);
    holder->SetActive(false);
    engine::GameObject* copy = engine::Instantiate(model, holder->transform());
    // Destroyed immediately, so strip does not walk these parts and they cannot reach the parent.
    // A truck lacking one of them is fine.
    for (const char* part : NotShown)
        if (engine::Transform* t = copy->transform()->Find(part)) engine::DestroyImmediate(t->gameObject());
    const int layerIndex = engine::LayerMask::NameToLayer(layer);
    // An unknown layer name gives a negative index, which falls back to layer 0.
    strip(copy, layerIndex < 0 ? 0 : layerIndex);
    copy->setName(name);
    // From here the copy is out of the inactive holder and may wake. Position and rotation are
    // reset below, while the scale stays as loaded.
    copy->transform()->SetParent(parent, false);
    copy->transform()->setLocalPosition({});
    copy->transform()->setLocalRotation(engine::Quaternion::identity());
    // Must follow the move, or the copy would be destroyed along with its holder.
    engine::DestroyImmediate(holder);
    return copy;
}

}  // namespace game
