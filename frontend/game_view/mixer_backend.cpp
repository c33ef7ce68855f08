/*
 * Keeps the mixer's voices in step with the list the engine hands over for each mix: new ones are
 * started, known ones updated and missing ones stopped. Sound comes from the clip's own samples,
 * from the bank by name, or from generated rain.
 */
#include "frontend/game_view/mixer_backend.h"

#include <cmath>

#include "engine/app/debug.h"
#include "engine/assets/asset.h"

namespace frontend {

namespace {

bool isRain(const std::string& name) { return name == "Rain" || name == "RainNoise"; }

}  // namespace

MixerBackend::MixerBackend(Mixer& mixer, SoundBank bank) : mixer_(mixer), bank_(std::move(bank)) {
    mixer_.setMasterVolume(1);
}

std::shared_ptr<const SoundClip> MixerBackend::clipFor(const engine::AudioClip& clip) {
    // A clip without samples is looked up by name, with one warning for each unknown name. Others
    // are copied once and kept by instance id, with 44100 Hz where the clip states no rate.
    if (clip.samples.empty()) {
        auto found = bank_.find(clip.name());
        if (!found && unknownNames_.insert(clip.name()).second)
            engine::Debug::LogWarning("No sound named '{}': it stays silent", clip.name());
        return found;
    }
    auto& cached = clips_[clip.instanceId()];
    if (!cached) {
        auto made = std::make_shared<SoundClip>();
        made->name = clip.name();
        made->sampleRate = clip.frequency > 0 ? clip.frequency : 44100;
        made->samples = clip.samples;
        cached = std::move(made);
    }
    return cached;
}

VoiceId MixerBackend::start(const engine::AudioVoice& voice, const VoiceSettings& settings) {
    if (!voice.clip) return 0;
    if (voice.clip->samples.empty() && isRain(voice.clip->name()))
        return mixer_.play(std::make_shared<RainNoise>(), settings);
    auto clip = clipFor(*voice.clip);
    if (!clip) return 0;
    // A voice at 7.5 s in a 3 s clip starts at 1.5 s. An empty clip starts at 0, avoiding a
    // remainder by zero.
    double at = clip->seconds() > 0 ? std::fmod(double(voice.time), clip->seconds()) : 0;
    return mixer_.play(std::move(clip), settings, at);
}

void MixerBackend::mix(const engine::AudioMix& mix) {
    std::unordered_map<std::uint64_t, VoiceId> still;
    for (const engine::AudioVoice& v : mix.voices) {
        // A pitch of 0 or less plays as 1, and pausing mutes voices instead of stopping them.
        VoiceSettings s{.volume = v.volume, .pitch = v.pitch > 0 ? v.pitch : 1, .loop = v.loop, .mute = mix.paused};
        auto it = voices_.find(v.id);
        VoiceId id = 0;
        if (it != voices_.end()) {
            id = it->second;
            mixer_.update(id, s);
        } else {
            id = start(v, s);
        }
        // A voice the mixer could not start is tried again no more: it stays known as 0.
        still[v.id] = id;
    }
    // Must run before the old list is replaced, as only that still knows the ended voices.
    for (const auto& [engineId, mixerId] : voices_)
        if (!still.contains(engineId) && mixerId != 0) mixer_.stop(mixerId);
    voices_ = std::move(still);
}

}  // namespace frontend
