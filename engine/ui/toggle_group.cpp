/*
 * Keeps a list of registered toggles and holds them to one on at a time. A toggle going on calls
 * NotifyToggleOn, which switches the others off through their own setters; those in turn ask
 * AnyTogglesOn whether they may go off. Loops that can reach listeners walk a copy of the list,
 * since a listener may register or unregister toggles.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/ui/toggle.h"

namespace engine {

LH_REGISTER_COMPONENT(ToggleGroup, t) {}

void ToggleGroup::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (!contains(t)) toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Drops handles whose toggle is gone along the way.
    std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return !h || h.get() == t; });
}

bool ToggleGroup::contains(const Toggle* t) const {
    return std::any_of(toggles_.begin(), toggles_.end(), [t](const Handle<Toggle>& h) { return h.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    auto toggles = toggles_;  // the others' listeners may change the group
    for (auto& h : toggles) {
        Toggle* t = h.get();
        // A handle can be empty by its turn, as an earlier toggle's listener may have destroyed
        // this one.
        if (!t || t == on) continue;
        if (notify) t->setIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Handle<Toggle>& h) { return h && h->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& h : toggles_)
        if (h && h->isOn()) out.push_back(h.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allowed = allowSwitchOff;
    // Lifted for the loop, otherwise the last toggle on would switch itself back on; the setting
    // is restored afterwards.
    allowSwitchOff = true;
    auto toggles = toggles_;
    for (auto& h : toggles)
        if (Toggle* t = h.get()) {
            if (notify) t->setIsOn(false);
            else t->SetIsOnWithoutNotify(false);
        }
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    // Empty handles go first, so front() below is a live toggle.
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    if (allowSwitchOff || toggles_.empty()) return;
    auto on = ActiveToggles();
    if (on.empty()) {
        toggles_.front()->SetIsOnWithoutNotify(true);
        return;
    }
    // Starts at 1 to spare the first one on, in order of registration: with the second and fourth
    // on, the second stays.
    for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetIsOnWithoutNotify(false);
}

}  // namespace engine
