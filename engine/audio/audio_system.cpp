/*
 * Builds one mix per frame from the sources and the listener that registered themselves, and hands
 * it to the back-end if one is set.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"

namespace engine {

AudioSystem& AudioSystem::current() { return Runtime::current()->ensureSubsystem<AudioSystem>(); }

void AudioSystem::setMasterVolume(float v) { masterVolume_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSystem::add(AudioSource* s) {
    // A second entry for the same source would advance it twice a frame.
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.emplace_back(s);
}

void AudioSystem::remove(AudioSource* s) {
    std::erase_if(sources_, [s](const Handle<AudioSource>& h) { return h.get() == s; });
}

void AudioSystem::afterUpdate() {
    std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
    Runtime* rt = Runtime::current();
    float dt = rt ? rt->time.unscaledDeltaTime : 0.0f;
    mix_.voices.clear();
    mix_.paused = paused;
    for (auto& h : sources_) {
        // Advancing before collecting keeps a clip that ends in this frame out of the mix. While
        // paused the voices are still listed, with their times unchanged.
        if (!paused) h->advance(dt);
        h->collectVoices(mix_.voices, masterVolume_);
    }
    // Without a listener the mix keeps the last pose.
    if (AudioListener* l = listener_.get()) {
        mix_.listenerPosition = l->transform()->position();
        mix_.listenerRotation = l->transform()->rotation();
    }
    if (backend_) backend_->mix(mix_);
}

}  // namespace engine
