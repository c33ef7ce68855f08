#pragma once
// Sound data the mixer plays: recorded (synthesised at start) mono clips, and endless
// generators that make their samples as they play.
#include <memory>
#include <string>
#include <vector>

namespace frontend {

struct SoundClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1..1
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
};

// Runs on the audio thread: fills mono samples at the output rate, sped up by pitch.
class SoundGenerator {
public:
    virtual ~SoundGenerator() = default;
    virtual void generate(float* out, int frames, int sampleRate, float pitch) = 0;
};

}  // namespace frontend
