/*
 * Folds the groups on a branch into one opacity and two switches, from the root down. The draw
 * list applies one object at a time as it descends, while CanvasGroupStateAt gathers the whole
 * chain for a single object.
 */
#include "engine/ui/canvas_group.h"

#include <vector>

#include "engine/core/registry.h"
#include "engine/core/transform.h"

namespace engine {

LH_REGISTER_COMPONENT(CanvasGroup, t) {}

void CanvasGroup::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
}

CanvasGroupState ApplyCanvasGroups(const GameObject* g, CanvasGroupState above) {
    CanvasGroupState s = above;
    for (auto& c : g->components()) {
        auto* group = dynamic_cast<CanvasGroup*>(c.get());
        if (!group || !group->enabled()) continue;
        // The reset also drops enabled groups earlier on this same object, so component order
        // matters.
        if (group->ignoreParentGroups) s = {};
        // Alpha 0.5 under alpha 0.5 gives 0.25.
        s.alpha *= Mathf::Clamp01(group->alpha);
        s.interactable = s.interactable && group->interactable;
        s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts;
    }
    return s;
}

CanvasGroupState CanvasGroupStateAt(const GameObject* g) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = g->transform(); t; t = t->parent()) chain.push_back(t->gameObject());
    CanvasGroupState s;
    // The chain was gathered upwards and is applied in reverse, so that an ignoring group discards
    // only what lies above it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = ApplyCanvasGroups(*it, s);
    return s;
}

}  // namespace engine
