#pragma once
// One button of the menu scene, configured with the name of its action: play (the driving
// scene loaded behind the loading bar), the name entry, the game-services screens, the
// channel's service pages and the rating prompt.
#include <string>

#include "engine/core/component.h"
#include "engine/routines/routine.h"

namespace game {

class WelcomeButtons : public engine::Component {
public:
    std::string Button;

    void OnClick();
    engine::Routine loadAsync(std::string levelName);

    void Fields(engine::FieldVisitor& v) override {
        Component::Fields(v);
        v("Button", Button);
    }

private:
    engine::Handle<engine::GameObject> hiddenPreview_;  // "Bg", hidden while loading
};

// What the loading bar shows for a load progress of 0..1: the slider's value and its text.
float LoadingSliderValue(float progress);
std::string LoadingText(float progress);

}  // namespace game
