#pragma once
// A push button: a click (press and release over it) calls onClick.
#include "engine/ui/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() : onClick(this, "onClick") {}

    Event onClick;

    // What a click does: onClick, when the button is active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& e) override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
