#pragma once
// The camera of the garage's preview stage ("Assets/TruckDetail/Camera"): it circles its
// target while the player drags and moves in and out with the wheel or a pinch. It only
// moves itself, so the game's own cameras stay as they were while the page is open, and it
// reads its input unscaled, as the menu stops the game clock.
#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace game {

class StageCamera : public engine::Component {
public:
    engine::Handle<engine::Transform> target;
    engine::Vector3 targetOffset{0, 1.6f, 0};
    float distance = 15, minDistance = 7, maxDistance = 24;
    float yaw = 140, pitch = 14;  // degrees; the truck seen from its front left
    float minPitch = -5, maxPitch = 60;
    float degreesPerPixel = 0.3f, zoomPerStep = 1;

    // Turns and zooms by this much (a drag in pixels, wheel steps); then places the camera.
    void Orbit(engine::Vector2 drag, float zoomSteps);
    void Place();

    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;

private:
    engine::Vector3 lastPointer_{};
    bool dragging_ = false;
    float lastPinch_ = 0;
};

}  // namespace game
