#pragma once
// A value between minValue and maxValue, set by code or by dragging along the slider.
// onValueChanged follows every change of the value, also one made by code;
// SetValueWithoutNotify changes it quietly. The fill and handle rectangles follow the value.
#include "engine/ui/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    Slider() : onValueChanged(this, "onValueChanged") {}

    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    EventOf<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void SetValueWithoutNotify(float v) { set(v, false); }
    float normalizedValue() const;
    void setNormalizedValue(float t);

    // Changing the range keeps the value inside it (and says so when that moves it).
    float minValue() const { return min_; }
    void setMinValue(float v);
    float maxValue() const { return max_; }
    void setMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;

private:
    float clamped(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    void followPointer(Vector2 screenPoint);
    bool reversed() const;
    int axis() const;

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace engine
