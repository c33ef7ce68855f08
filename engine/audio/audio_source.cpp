/*
 * Keeps the playback state of one clip and of the one-shots laid over it, without making sound
 * itself. OnEnable joins the audio system and OnDisable leaves it; in between, the system calls
 * advance to move the times on and then collectVoices to list what sounds. Play and PlayOneShot
 * take a fresh voice id, which is how a back-end can tell a replay from a voice that goes on.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/app/debug.h"
#include "engine/audio/audio_system.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"

namespace engine {

LH_REGISTER_COMPONENT(AudioSource, t) {
    t.method("Play", &AudioSource::Play);
    t.method("Stop", &AudioSource::Stop);
    t.method("Pause", &AudioSource::Pause);
    t.method("UnPause", &AudioSource::UnPause);
}

void AudioSource::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("clip", clip);
    v("volume", volume);
    v("pitch", pitch);
    v("loop", loop);
    v("mute", mute);
    v("playOnAwake", playOnAwake);
    v("spatialBlend", spatialBlend);
}

bool AudioSource::canPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning("{} on the inactive audio source '{}' is ignored", what,
                      gameObject() ? gameObject()->path() : name());
    return false;
}

void AudioSource::Play() {
    if (!canPlay("Play")) return;
    // Stop and a natural end both leave time_ at 0, so a stopped source holds another value only
    // through setTime.
    if (state_ != State::Stopped) time_ = 0;
    if (!clip) {
        state_ = State::Stopped;
        return;
    }
    state_ = State::Playing;
    voiceId_ = AudioSystem::current().newVoiceId();
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarning("PlayOneShot on '{}' was given no clip", gameObject() ? gameObject()->path() : name());
        return;
    }
    if (!canPlay("PlayOneShot")) return;
    oneShots_.push_back({Handle<AudioClip>(oneShot), volumeScale, 0.0f, AudioSystem::current().newVoiceId()});
}

void AudioSource::setTime(float seconds) {
    float length = clip ? clip->length() : 0.0f;
    // With no clip the range is 0..0, so the time becomes 0.
    time_ = std::clamp(seconds, 0.0f, length);
}

void AudioSource::OnEnable() {
    AudioSystem::current().add(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Stopping first means that a source without playOnAwake is silent when it is enabled again.
    Stop();
    AudioSystem::current().remove(this);
}

void AudioSource::advance(float dt) {
    if (state_ == State::Paused) return;
    // At pitch -1.5 a dt of 0.02 still steps 0.03 seconds forward.
    float step = dt * std::fabs(pitch);
    if (state_ == State::Playing) {
        float length = clip ? clip->length() : 0.0f;
        time_ += step;
        if (!clip) {
            Stop();
        } else if (time_ >= length) {
            if (!loop) {
                state_ = State::Stopped;
                time_ = 0;
            } else {
                // The overshoot carries into the next round: 2.3 in a 2 second clip goes on at
                // 0.3. A length of 0 is kept away from fmod, which would give NaN.
                time_ = length > 0 ? std::fmod(time_, length) : 0.0f;
            }
        }
    }
    for (OneShot& s : oneShots_) s.time += step;
    std::erase_if(oneShots_, [](const OneShot& s) { return !s.clip || s.time >= s.clip->length(); });
}

void AudioSource::collectVoices(std::vector<AudioVoice>& out, float masterVolume) const {
    // The source volume is clamped, the one-shot scale is not: volume 0.5, master 0.8 and scale 2
    // give 0.8.
    float level = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * masterVolume;
    Vector3 where = transform() ? transform()->position() : Vector3{};
    auto voice = [&](std::uint64_t id, const AudioClip* c, float t, float scale, bool loops) {
        out.push_back({id, this, c, t, level * scale, pitch, loops, spatialBlend, where});
    };
    if (state_ == State::Playing) voice(voiceId_, clip.get(), time_, 1.0f, loop);
    // One-shots sound while the clip is stopped. Paused holds them back too, matching advance,
    // which then leaves their times alone.
    if (state_ != State::Paused)
        for (const OneShot& s : oneShots_) voice(s.voiceId, s.clip.get(), s.time, s.volumeScale, false);
}

}  // namespace engine
