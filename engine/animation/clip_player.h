#pragma once
// Plays one clip on an object: keeps the clip time, samples the curves into the fields of
// the object's components (and its children's) and fires the events that time passes.
// The Animation and Animator components play through it.
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"

namespace engine {

class ClipPlayer {
public:
    // Starts from the beginning; wrap decides what happens at the clip's end
    // (Default: the clip's own mode, and Once when that is Default too).
    void start(AnimationClip* clip, WrapMode wrap);
    void stop();
    bool playing() const { return playing_; }
    AnimationClip* clip() const { return clip_.get(); }
    // Seconds played, as wrapped into the clip.
    float clipTime() const;

    // Moves the clip time on by dt seconds (forward only), fires the events passed on the
    // way in order, then samples the clip at the new time onto owner's object. A Once clip
    // stops at its end after sampling it.
    void advance(float dt, Component& owner);

private:
    void fireEvents(double from, double to, bool inclusive, Component& owner);
    void sample(float time, Component& owner);
    Component* target(std::size_t curve, Component& owner);

    Handle<AnimationClip> clip_;
    WrapMode wrap_ = WrapMode::Once;
    double time_ = 0;
    bool playing_ = false;
    bool fresh_ = false;  // nothing played yet: events at time 0 are due
    std::vector<Handle<Component>> targets_;
    std::vector<bool> reported_;
};

}  // namespace engine
