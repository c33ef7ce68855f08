#pragma once
// The audio of one runtime: the sources that may sound, the master volume and pause, and
// the back-end that turns them into sound. Sources play on unscaled time, so sound goes on
// at time scale 0 (the in-game menu's song) and in slow motion.
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"

namespace engine {

class AudioSystem : public Subsystem {
public:
    static AudioSystem& current();

    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float v);  // clamped to 0..1
    bool paused = false;

    // Null (the default) is silence.
    void setBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }
    AudioBackend* backend() const { return backend_.get(); }
    // What was handed to the back-end this frame.
    const AudioMix& lastMix() const { return mix_; }

    std::uint64_t newVoiceId() { return ++lastVoiceId_; }

    // Kept by the components while they are enabled.
    void add(AudioSource* s);
    void remove(AudioSource* s);
    void setListener(AudioListener* l) { listener_ = l; }
    AudioListener* listener() const { return listener_.get(); }

    void afterUpdate() override;

private:
    std::vector<Handle<AudioSource>> sources_;
    Handle<AudioListener> listener_;
    std::unique_ptr<AudioBackend> backend_;
    AudioMix mix_;
    float masterVolume_ = 1;
    std::uint64_t lastVoiceId_ = 0;
};

}  // namespace engine
