#pragma once
// A truck mirror's camera: it draws its mirror twenty times a second of game time rather than
// every frame (the camera itself is disabled in content), and stands still with the clock.
#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/routines/routine.h"

namespace game {

class MirrorCamera : public engine::Component {
public:
    static constexpr float Interval = 0.05f;
    engine::Handle<engine::Camera> cam;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Refresh();
};

}  // namespace game
