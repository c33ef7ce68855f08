#pragma once
// Mixes the playing voices into stereo output: clips resampled by pitch (and by their own
// sample rate), generators, per-voice volume, loop and mute, and the master volume. The
// audio device calls mix() from its thread; the game calls the rest from the main thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "frontend/audio/sound_clip.h"

namespace frontend {

struct VoiceSettings {
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed; 2 is an octave up
    bool loop = false;
    bool mute = false;  // silent, but time goes on as for a playing sound
};

using VoiceId = std::uint32_t;  // never reused; 0 is no voice

class Mixer {
public:
    explicit Mixer(int outputRate = 48000) : outputRate_(outputRate) {}

    VoiceId play(std::shared_ptr<const SoundClip> clip, VoiceSettings settings = {}, double startSeconds = 0);
    VoiceId play(std::shared_ptr<SoundGenerator> generator, VoiceSettings settings = {});
    // Changes a playing voice; nothing happens when it has ended.
    void update(VoiceId id, const VoiceSettings& settings);
    // Fades the voice out over the next few milliseconds, so stopping does not click.
    void stop(VoiceId id);
    void stopAll();
    bool playing(VoiceId id) const;
    // Playback position in the clip, seconds; 0 for generators and ended voices.
    double position(VoiceId id) const;
    size_t voiceCount() const;

    void setMasterVolume(float volume);
    float masterVolume() const;
    int outputRate() const { return outputRate_; }

    // Writes frames of interleaved left/right samples and moves every voice on.
    void mix(float* stereo, int frames);

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const SoundClip> clip;
        std::shared_ptr<SoundGenerator> generator;
        VoiceSettings settings;
        double position = 0;  // in clip samples
        float gain = 0;       // gain at the end of the last mix, ramped towards the wanted one
        bool stopping = false;
        bool ended = false;
    };
    VoiceId add(Voice v);
    // Adds the voice into mono; returns false when it ended.
    bool mixVoice(Voice& v, float* mono, int frames);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> mono_, scratch_;
    VoiceId nextId_ = 1;
    float master_ = 1;
    int outputRate_;
};

}  // namespace frontend
