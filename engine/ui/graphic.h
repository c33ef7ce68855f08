#pragma once
// Something the UI draws: a rectangle with a colour. raycastTarget makes it catch the
// pointer (and so block what lies beneath it).
#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // The widget look on top of the colour (a button's pressed tint, a check mark's
    // visibility); set by the widgets, not content.
    Color tint = Color::white();

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace engine
