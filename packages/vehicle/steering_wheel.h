#pragma once
// The on-screen steering wheel, on a UI element. Dragging a finger round its centre turns
// it, up to its maximum angle either way; let go, it springs back. Its value is the angle
// over the maximum, -1 (full left) to 1 (full right). Its picture shows the angle.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace vehicle {

class SteeringWheel : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IInitializePotentialDragHandler,
                      public engine::IDragHandler {
public:
    float baseMaximumAngle = 270;  // degrees, before the player's sensitivity
    float maximumAngle = 270;
    float returnSpeed = 400;  // degrees per second back to the centre
    float angle = 0;          // degrees, positive clockwise (steering right)
    bool pressing = false;
    // Keyboard actions that turn the wheel while held ("Left", "Right"), if any.
    std::string keyLeft, keyRight;

    float value() const { return maximumAngle > 0 ? angle / maximumAngle : 0.0f; }
    // The player's settings: more sensitivity needs less turning; touch positions are
    // scaled by the render-resolution divisor.
    void ApplySettings(float sensitivity, float resolutionDivisor);
    // Takes the pivot again from the wheel's place on the screen, after the layout changed.
    void ReadLayout();
    // The centre the wheel turns about, in the same scaled screen space as the touches.
    engine::Vector2 pivot() const { return pivot_; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

private:
    float bearing(engine::Vector2 screenPosition) const;
    void showAngle();
    engine::Vector2 pivot_;
    float touchScale_ = 1;
    float lastBearing_ = 0;
    int finger_ = 0;
};

}  // namespace vehicle
