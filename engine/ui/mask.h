#pragma once
// Clipping: what lies under a mask is drawn and clicked only inside the mask's rectangle
// (a scroll view's viewport). A Mask also shows its own graphic unless showMaskGraphic is
// off; a RectMask2D is just the rectangle.
#include "engine/core/component.h"

namespace engine {

class Mask : public Component {
public:
    bool showMaskGraphic = true;
    void Fields(FieldVisitor& v) override;
    void Awake() override;
};

class RectMask2D : public Component {
public:
    void Awake() override;
};

}  // namespace engine
