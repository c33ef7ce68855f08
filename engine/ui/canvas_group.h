#pragma once
// Settings for a whole branch of the UI: its opacity, whether its widgets react and
// whether it catches the pointer at all. Groups multiply down the hierarchy, unless a group
// ignores the groups above it.
#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Fields(FieldVisitor& v) override;
};

struct CanvasGroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// The state below one object, given the state above it.
CanvasGroupState ApplyCanvasGroups(const GameObject* g, CanvasGroupState above);
// The state at an object from every group on it and above it.
CanvasGroupState CanvasGroupStateAt(const GameObject* g);

}  // namespace engine
