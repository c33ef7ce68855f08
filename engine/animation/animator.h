#pragma once
// An animator runs an animator controller: a set of named states, each playing a clip,
// starting in the default state (the wheel-spin of the menu's truck preview).
//
//   {"AnimatorController": {"defaultState": "Spin",
//    "states": [{"name": "Spin", "motion": "Preview/WheelSpin", "speed": 1, "loop": true}]}}
//
//   wheel->AddComponent<Animator>()->runtimeAnimatorController = spin;
#include <string>
#include <vector>

#include "engine/animation/clip_player.h"

namespace engine {

struct AnimatorState {
    std::string name;
    Handle<AnimationClip> motion;
    float speed = 1;
    bool loop = true;  // else it holds the clip's last frame
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("motion", motion);
        v("speed", speed);
        v("loop", loop);
    }
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;  // "" for the first state

    const AnimatorState* FindState(const std::string& name) const;
    const AnimatorState* entryState() const;
    void Fields(FieldVisitor& v) override;
};

class Animator : public Component {
public:
    Handle<AnimatorController> runtimeAnimatorController;
    float speed = 1;
    bool useUnscaledTime = false;

    // Switches to a state of the controller at its start; false when it has none of that name.
    bool Play(const std::string& stateName);
    // The state playing, "" before the controller has started.
    const std::string& currentState() const { return state_; }
    bool isPlaying() const { return player_.playing(); }

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

private:
    void enter(const AnimatorState& s);
    ClipPlayer player_;
    std::string state_;
    float stateSpeed_ = 1;
    const AnimatorController* started_ = nullptr;  // the controller the state belongs to
};

}  // namespace engine
