#pragma once
// The engine's audio back-end on the front-end's mixer: each frame's voices are matched by
// id, so a new voice starts, a known one changes volume and pitch, and one that is gone
// fades out. A clip with samples plays them; a clip without ("EngineHum", "Horn", "Rain"...)
// is the synthesised sound of that name. The engine's volumes already include its master
// volume, so the mixer's stays at 1.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "frontend/audio/mixer.h"
#include "frontend/audio/sound_bank.h"

namespace frontend {

class MixerBackend : public engine::AudioBackend {
public:
    MixerBackend(Mixer& mixer, SoundBank bank);
    void mix(const engine::AudioMix& mix) override;

    size_t playingVoices() const { return voices_.size(); }

private:
    VoiceId start(const engine::AudioVoice& voice, const VoiceSettings& settings);
    std::shared_ptr<const SoundClip> clipFor(const engine::AudioClip& clip);

    Mixer& mixer_;
    SoundBank bank_;
    std::unordered_map<std::uint64_t, VoiceId> voices_;                      // engine voice -> mixer voice
    std::unordered_map<std::uint64_t, std::shared_ptr<const SoundClip>> clips_;  // by engine clip id
    std::set<std::string> unknownNames_;
};

}  // namespace frontend
