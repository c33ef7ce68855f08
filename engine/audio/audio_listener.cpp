/*
 * Registers the enabled listener with the audio system, which reads its pose each frame, and
 * passes volume and pause on to that same system.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/registry.h"

namespace engine {

LH_REGISTER_COMPONENT(AudioListener, t) {}

float AudioListener::volume() { return AudioSystem::current().masterVolume(); }
void AudioListener::setVolume(float v) { AudioSystem::current().setMasterVolume(v); }
bool AudioListener::pause() { return AudioSystem::current().paused; }
void AudioListener::setPause(bool paused) { AudioSystem::current().paused = paused; }

void AudioListener::OnEnable() { AudioSystem::current().setListener(this); }

void AudioListener::OnDisable() {
    AudioSystem& audio = AudioSystem::current();
    // With A enabled and then B, B is the listener; disabling A afterwards must not take it away.
    if (audio.listener() == this) audio.setListener(nullptr);
}

}  // namespace engine
