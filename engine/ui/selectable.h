#pragma once
// The base of every widget the player works: it can be switched off (interactable, or a
// canvas group above it), it knows whether a pointer holds it down, and it tints its target
// graphic to show that.
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;

    void Fields(FieldVisitor& v);
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;  // its own graphic when content names none
    ColorBlock colors;

    // Interactable, and no canvas group above it says otherwise.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    // The tint the target graphic is drawn with now, given whether the canvas groups above
    // let it work.
    Color tintFor(bool groupsInteractable) const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDisable() override;

protected:
    // Left button or a touch, on a widget that is on and interactable.
    bool accepts(const PointerEventData& e) const;

private:
    bool pressed_ = false;
};

}  // namespace engine
