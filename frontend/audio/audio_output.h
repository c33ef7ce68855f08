#pragma once
// The sound card: an SDL audio device whose callback pulls the mixer. Without a device
// (a server, a test machine) the mixer runs silent: update() moves the voices on by the
// frame's time so one-shot sounds still end when they should.
#include <memory>
#include <string>
#include <vector>

#include "frontend/audio/mixer.h"

namespace frontend {

class AudioOutput {
public:
    // Never null: falls back to silent running with one log line.
    static std::unique_ptr<AudioOutput> Open(Mixer& mixer);
    // The same, writing that line into report instead of the log: for opening the device
    // on a worker thread while the window starts (the log is the main thread's).
    static std::unique_ptr<AudioOutput> Open(Mixer& mixer, std::string& report);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool hasDevice() const { return device_ != 0; }
    // Once per frame with the real time that passed; only does work when silent.
    void update(double seconds);

private:
    explicit AudioOutput(Mixer& mixer) : mixer_(mixer) {}

    Mixer& mixer_;
    unsigned device_ = 0;
    double pendingFrames_ = 0;
    std::vector<float> silentBuffer_;
};

}  // namespace frontend
