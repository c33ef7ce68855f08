#pragma once
// Radio buttons: at most one toggle of the group is on. Toggles belong to it while they
// are enabled and active.
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Switches every other toggle of the group off.
    void NotifyToggleOn(Toggle* on, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Without allowSwitchOff exactly one toggle is on: the first when none is, the first
    // of those on when several are. Done quietly, when the group starts.
    void EnsureValidState();

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    bool contains(const Toggle* t) const;

    void Fields(FieldVisitor& v) override;
    void Start() override { EnsureValidState(); }

private:
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
