#pragma once
// A sound on an object. It plays while its object is active and it is enabled: switching
// either off stops it, and switching back on plays it again when playOnAwake is set.
// A clip that does not loop ends once its length has passed in unscaled time (faster or
// slower by the pitch); isPlaying then reads false.
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
public:
    Handle<AudioClip> clip;
    float volume = 1;  // 0..1; values outside are clamped when mixing
    float pitch = 1;   // playback speed; the sign is ignored
    bool loop = false;
    bool mute = false;  // a muted source keeps playing silently
    bool playOnAwake = true;
    float spatialBlend = 0;

    // Starts the clip from the beginning (or from time when it was set while stopped).
    void Play();
    void Stop();  // stops the clip and every one-shot, and rewinds
    void Pause();
    void UnPause();
    // Plays a clip over whatever else this source plays, without touching clip or time.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    bool isPlaying() const { return state_ == State::Playing || !oneShots_.empty(); }

    // Seconds into the clip.
    float time() const { return time_; }
    void setTime(float seconds);

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Called by the audio system once a frame.
    void advance(float dt);
    void collectVoices(std::vector<AudioVoice>& out, float masterVolume) const;

private:
    enum class State { Stopped, Playing, Paused };
    struct OneShot {
        Handle<AudioClip> clip;
        float volumeScale;
        float time;
        std::uint64_t voiceId;
    };
    bool canPlay(const char* what) const;

    State state_ = State::Stopped;
    float time_ = 0;
    std::uint64_t voiceId_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
