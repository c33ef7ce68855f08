#pragma once
// The cab's navigation screen: a camera high above and behind the truck, turning with it
// (smoothed), drawing about 11.5 pictures a second of game time, with the navigation shader
// in place of the scene's own when content gives one.
#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/render/shader.h"
#include "engine/routines/routine.h"

namespace game {

class NavigationCamera : public engine::Component {
public:
    engine::Handle<engine::Shader> navShader;
    engine::Handle<engine::Camera> cam;
    engine::Handle<engine::GameObject> target;  // the truck
    float currentRotationAngle = 0;
    float distance = 80;
    float height = 70;
    float shortWait = 0.0866667f;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

private:
    engine::Routine Pictures();
    void picture();
};

}  // namespace game
