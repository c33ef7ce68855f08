#pragma once
// An on/off switch. A click flips it; onValueChanged follows every change of isOn, also one
// made by code (SetIsOnWithoutNotify changes it quietly). In a group, switching one on
// switches the others off (their events run first), and without allowSwitchOff the one
// that is on cannot be switched off.
#include "engine/ui/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() : onValueChanged(this, "onValueChanged") {}

    Handle<Graphic> graphic;  // the check mark, shown while on
    EventOf<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void SetIsOnWithoutNotify(bool on) { set(on, false); }

    ToggleGroup* group() const;
    void setGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showCheckmark();
    bool inActiveGroup() const;

    bool isOn_ = true;
    Handle<ToggleGroup> group_;
};

}  // namespace engine
