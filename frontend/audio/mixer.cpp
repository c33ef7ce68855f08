/*
 * Keeps the list of playing voices and adds them into one mono buffer, which mix() scales, clamps
 * and copies to both channels. Both play() overloads build a voice and hand it to add(); update(),
 * stop() and stopAll() only change what a voice wants, and the next mix() carries it out. One
 * mutex guards the voices, the master volume and the work buffers. Voices leave the list only in
 * mix().
 */
#include "frontend/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

float wantedGain(const VoiceSettings& s, bool stopping) {
    return stopping || s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f);
}

}  // namespace

VoiceId Mixer::add(Voice v) {
    std::lock_guard lock(mutex_);
    v.id = nextId_++;
    // Starting at the wanted gain lets the first buffer begin at full level, with no fade-in to
    // blunt an attack.
    v.gain = wantedGain(v.settings, false);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

VoiceId Mixer::play(std::shared_ptr<const SoundClip> clip, VoiceSettings settings, double startSeconds) {
    // Refusing empty clips here keeps the length in mixVoice() above zero, which its fmod needs.
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
    Voice v;
    v.settings = settings;
    // A start at or past the end is held at the length: a looping voice then wraps to 0, any other
    // ends in its first mix.
    v.position = std::clamp(startSeconds * clip->sampleRate, 0.0, double(clip->samples.size()));
    v.clip = std::move(clip);
    return add(std::move(v));
}

VoiceId Mixer::play(std::shared_ptr<SoundGenerator> generator, VoiceSettings settings) {
    if (!generator) return 0;
    Voice v;
    v.settings = settings;
    v.generator = std::move(generator);
    return add(std::move(v));
}

void Mixer::update(VoiceId id, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == id) v.settings = settings;
}

void Mixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == id) v.stopping = true;
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) v.stopping = true;
}

bool Mixer::playing(VoiceId id) const {
    std::lock_guard lock(mutex_);
    // A stopping voice already counts as not playing, though voiceCount() includes it until the
    // next mix().
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id && !v.stopping; });
}

double Mixer::position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_)
        if (v.id == id && v.clip) return v.position / v.clip->sampleRate;
    return 0;
}

size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

bool Mixer::mixVoice(Voice& v, float* mono, int frames) {
    // Volume changes ramp over the buffer instead of stepping, which would click.
    float target = wantedGain(v.settings, v.stopping);
    float gain = v.gain;
    // From gain 0.5 to 0 over 500 frames each step is -0.001. mix() has already turned away zero
    // frames.
    float step = (target - gain) / float(frames);
    float pitch = std::max(0.0f, v.settings.pitch);
    bool ended = false;
    if (v.generator) {
        scratch_.resize(size_t(frames));
        // This runs with the mutex held, so a generator must not call back into the mixer.
        v.generator->generate(scratch_.data(), frames, outputRate_, pitch);
        for (int i = 0; i < frames; ++i) {
            gain += step;
            mono[i] += scratch_[size_t(i)] * gain;
        }
    } else {
        const std::vector<float>& s = v.clip->samples;
        const double length = double(s.size());
        // A 44100 Hz clip at pitch 1 and 48000 Hz output moves on 0.91875 samples a frame.
        const double increment = double(pitch) * v.clip->sampleRate / outputRate_;
        double pos = v.position;
        for (int i = 0; i < frames; ++i) {
            if (pos >= length) {
                if (!v.settings.loop) {
                    ended = true;
                    break;
                }
                pos = std::fmod(pos, length);
            }
            size_t i0 = size_t(pos);
            // The last sample blends into the first when looping, which keeps the seam smooth;
            // otherwise it blends with itself.
            size_t i1 = i0 + 1 < s.size() ? i0 + 1 : (v.settings.loop ? 0 : i0);
            float frac = float(pos - double(i0));
            gain += step;
            mono[i] += (s[i0] + (s[i1] - s[i0]) * frac) * gain;
            pos += increment;
        }
        if (pos >= length) {
            if (v.settings.loop)
                pos = std::fmod(pos, length);
            else
                ended = true;
        }
        v.position = std::min(pos, length);
    }
    v.gain = target;
    return !ended && !v.stopping;
}

void Mixer::mix(float* stereo, int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    mono_.assign(size_t(frames), 0.0f);
    // The predicate does the mixing, so each voice is mixed and judged in the same single pass.
    std::erase_if(voices_, [&](Voice& v) { return !mixVoice(v, mono_.data(), frames); });
    for (int i = 0; i < frames; ++i) {
        float s = std::clamp(mono_[size_t(i)] * master_, -1.0f, 1.0f);
        stereo[2 * i] = s;
        stereo[2 * i + 1] = s;
    }
}

}  // namespace frontend
