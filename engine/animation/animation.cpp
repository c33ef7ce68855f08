/*
 * Picks the clip an object plays and leaves the playback itself to a ClipPlayer. Both public Play
 * methods find a clip and pass it to the private play, which starts the player; Update then
 * advances the player with this component as the owner whose object is animated.
 */
#include "engine/animation/animation.h"

#include "engine/app/debug.h"
#include "engine/core/gameobject.h"
#include "engine/core/registry.h"
#include "engine/time/time.h"

namespace engine {

AnimationClip* Animation::GetClip(const std::string& name) const {
    if (clip && clip->name() == name) return clip.get();
    for (auto& c : clips)
        if (c && c->name() == name) return c.get();
    return nullptr;
}

bool Animation::play(AnimationClip* c) {
    if (!c) return false;
    // Only a clip still running is left alone; one that has ended or was stopped starts again from
    // zero.
    if (!(player_.playing() && player_.clip() == c)) player_.start(c, wrapMode);
    return true;
}

bool Animation::Play() {
    AnimationClip* c = clip ? clip.get() : nullptr;
    // Without a default clip, the first usable one in the list is taken.
    for (auto& other : clips)
        if (!c && other) c = other.get();
    if (!play(c)) {
        Debug::LogWarning("Animation on '{}' has no clip to play", gameObject()->path());
        return false;
    }
    return true;
}

bool Animation::Play(const std::string& name) {
    if (!play(GetClip(name))) {
        Debug::LogWarning("Animation on '{}' has no clip '{}'", gameObject()->path(), name);
        return false;
    }
    return true;
}

void Animation::Stop() { player_.stop(); }

bool Animation::IsPlaying(const std::string& name) const {
    return player_.playing() && player_.clip() && player_.clip()->name() == name;
}

// Starts the player directly, not through play, so switching on rewinds even a clip that was still
// running.
void Animation::OnEnable() {
    if (playAutomatically && clip) player_.start(clip.get(), wrapMode);
}

void Animation::Update() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    player_.advance(dt * speed, *this);
}

void Animation::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("clip", clip);
    v("clips", clips);
    v("playAutomatically", playAutomatically);
    v("wrapMode", wrapMode);
    v("speed", speed);
    v("useUnscaledTime", useUnscaledTime);
}

LH_REGISTER_COMPONENT(Animation, t) {}

}  // namespace engine
