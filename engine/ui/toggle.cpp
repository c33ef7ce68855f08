/*
 * Holds an on/off state and settles each change with the group, if an active one contains the
 * toggle. A change is stored first, then the group switches the others off or the toggle takes it
 * back, and only then are the check mark and listeners updated. Enabling joins the group and
 * disabling leaves it.
 */
#include "engine/ui/toggle.h"

#include "engine/core/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine {

LH_REGISTER_COMPONENT(Toggle, t) {}

bool Toggle::inActiveGroup() const {
    ToggleGroup* g = group_.get();
    return g && g->isActiveAndEnabled() && isActiveAndEnabled() && g->contains(this);
}

void Toggle::set(bool on, bool notify) {
    if (isOn_ == on) return;
    // Stored before the group acts: as the others go off, AnyTogglesOn must find this one on, or
    // the last of them would refuse.
    isOn_ = on;
    if (inActiveGroup()) {
        ToggleGroup* g = group_.get();
        if (isOn_) g->NotifyToggleOn(this, notify);
        else if (!g->allowSwitchOff && !g->AnyTogglesOn()) isOn_ = true;  // the last one on stays on
    }
    showCheckmark();
    // Silent when the change was refused or a listener of another toggle has already undone it.
    if (notify && isOn_ == on) onValueChanged.Invoke(isOn_);
}

void Toggle::showCheckmark() {
    if (Graphic* g = graphic.get()) g->tint.a = isOn_ ? 1.0f : 0.0f;
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::setGroup(ToggleGroup* g) {
    // Leaving first also makes it harmless for OnEnable to pass the current group again.
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = g;
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(this, false);
    }
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (accepts(e)) setIsOn(!isOn_);
}

void Toggle::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("isOn", isOn_);
    v("group", group_);
    v("graphic", graphic);
    v("onValueChanged", onValueChanged);
}

void Toggle::OnEnable() {
    // Joining quietly: content that left two toggles on is settled without calling anyone.
    setGroup(group_.get());
    showCheckmark();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    // group_ itself is kept, so OnEnable can rejoin.
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

}  // namespace engine
