/*
 * Runs one state of a controller at a time by handing its clip to a ClipPlayer. Update compares
 * the controller with started_, the one last begun, and enters the entry state when they differ;
 * that covers the first frame, a swapped controller and switching on again. Play enters a named
 * state directly.
 */
#include "engine/animation/animator.h"

#include "engine/app/debug.h"
#include "engine/core/gameobject.h"
#include "engine/core/registry.h"
#include "engine/time/time.h"

namespace engine {

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// A defaultState that matches no state falls back to the first, as an empty one does; null means
// there are no states.
const AnimatorState* AnimatorController::entryState() const {
    if (states.empty()) return nullptr;
    const AnimatorState* s = defaultState.empty() ? nullptr : FindState(defaultState);
    return s ? s : &states.front();
}

void AnimatorController::Fields(FieldVisitor& v) {
    v("states", states);
    v("defaultState", defaultState);
}

void Animator::enter(const AnimatorState& s) {
    state_ = s.name;
    stateSpeed_ = s.speed;
    // The state's loop flag decides the wrapping, so the clip's own wrapMode has no effect here.
    player_.start(s.motion.get(), s.loop ? WrapMode::Loop : WrapMode::ClampForever);
}

bool Animator::Play(const std::string& stateName) {
    const AnimatorController* c = runtimeAnimatorController.get();
    const AnimatorState* s = c ? c->FindState(stateName) : nullptr;
    if (!s) {
        Debug::LogWarning("Animator on '{}' has no state '{}'", gameObject()->path(), stateName);
        return false;
    }
    // Marks the controller as started; otherwise the next Update would replace this state with the
    // entry state.
    started_ = c;
    enter(*s);
    return true;
}

void Animator::OnEnable() {
    // The controller starts over each time the animator is switched on.
    started_ = nullptr;
}

void Animator::Update() {
    const AnimatorController* c = runtimeAnimatorController.get();
    if (c != started_) {
        started_ = c;
        state_.clear();
        player_.stop();
        if (const AnimatorState* s = c ? c->entryState() : nullptr) enter(*s);
    }
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    player_.advance(dt * speed * stateSpeed_, *this);
}

void Animator::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("controller", runtimeAnimatorController);
    v("speed", speed);
    v("useUnscaledTime", useUnscaledTime);
}

LH_REGISTER_COMPONENT(Animator, t) {}
LH_REGISTER_ASSET(AnimatorController);

}  // namespace engine
