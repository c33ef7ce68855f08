#pragma once
// The animation player of an object: named clips, one playing at a time.
//
//   widget->GetComponent<Animation>()->Play();   // its default clip
//   wiper->GetComponent<Animation>()->speed = 0.7f;
//
// Time follows scaled game time, or real time with useUnscaledTime (for panels that
// animate while the game clock stands still). The clip is sampled after each step, in the
// player's Update.
#include <string>
#include <vector>

#include "engine/animation/clip_player.h"

namespace engine {

class Animation : public Component {
public:
    Handle<AnimationClip> clip;  // the default clip
    std::vector<Handle<AnimationClip>> clips;
    bool playAutomatically = true;  // plays the default clip whenever the player is switched on
    WrapMode wrapMode = WrapMode::Default;  // Default: each clip's own
    float speed = 1;
    bool useUnscaledTime = false;

    // Plays the default clip, or the named one; a clip already playing goes on. False when
    // there is no such clip.
    bool Play();
    bool Play(const std::string& clipName);
    void Stop();
    bool isPlaying() const { return player_.playing(); }
    bool IsPlaying(const std::string& clipName) const;
    AnimationClip* GetClip(const std::string& clipName) const;
    // The playing (or last played) clip and its time.
    AnimationClip* currentClip() const { return player_.clip(); }
    float time() const { return player_.clipTime(); }

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

private:
    bool play(AnimationClip* c);
    ClipPlayer player_;
};

}  // namespace engine
