/*
 * Drives the mixer from an SDL audio device or, when none can be opened, from update, which mixes
 * into a buffer nobody hears. A device_ of 0 marks the silent mode, and both update and the
 * destructor go by it.
 */
#include "frontend/audio/audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/app/debug.h"

namespace frontend {

namespace {

// SDL calls this on its own audio thread. A stereo float frame takes 8 bytes, so 8192 bytes ask
// for 1024 frames.
void pull(void* userdata, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(userdata);
    mixer->mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(Mixer& mixer) {
    std::string report;
    auto out = Open(mixer, report);
    engine::Debug::Log(report);
    return out;
}

std::unique_ptr<AudioOutput> AudioOutput::Open(Mixer& mixer, std::string& report) {
    // Returned on failure too, so callers always get an object to update.
    std::unique_ptr<AudioOutput> out(new AudioOutput(mixer));
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        report = fmt::format("audio: no sound system ({}); sound runs silent", SDL_GetError());
        return out;
    }
    SDL_AudioSpec want{};
    want.freq = mixer.outputRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = pull;
    // SDL keeps this bare pointer, so the mixer must outlive the open device.
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // Allowing no changes makes SDL convert to the hardware's format, so pull can rely on stereo
    // floats at the mixer's rate.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (out->device_ == 0) {
        report = fmt::format("audio: no output device ({}); sound runs silent", SDL_GetError());
        // Balances the init here, as the destructor skips it without a device.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return out;
    }
    report = fmt::format("audio: {} Hz stereo on {}", have.freq, SDL_GetCurrentAudioDriver());
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

AudioOutput::~AudioOutput() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioOutput::update(double seconds) {
    // Written this way round, the test also rejects NaN.
    if (device_ || !(seconds > 0)) return;
    pendingFrames_ += seconds * mixer_.outputRate();
    // A long stall (a breakpoint, a slow load) should not make one huge buffer.
    pendingFrames_ = std::min(pendingFrames_, double(mixer_.outputRate()));
    int frames = int(pendingFrames_);
    if (frames <= 0) return;
    // The fraction is carried over: 445.4 frames mix 445 and leave 0.4, so silent playback does
    // not drift.
    pendingFrames_ -= frames;
    silentBuffer_.resize(size_t(frames) * 2);
    mixer_.mix(silentBuffer_.data(), frames);
}

}  // namespace frontend
