#pragma once
// Small building blocks for the synthesised sounds: a repeatable noise source, one-pole
// filters and envelope shapes.
#include <cmath>
#include <cstdint>
#include <vector>

namespace frontend::synth {

inline constexpr float kTwoPi = 6.28318530718f;

// White noise in -1..1 from a fixed seed, so every start sounds the same.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// One-pole low-pass at a cut-off frequency.
class LowPass {
public:
    LowPass(float cutoffHz, int sampleRate) { setCutoff(cutoffHz, sampleRate); }
    void setCutoff(float cutoffHz, int sampleRate) { k_ = 1.0f - std::exp(-kTwoPi * cutoffHz / float(sampleRate)); }
    float operator()(float x) { return y_ += k_ * (x - y_); }

private:
    float k_ = 1, y_ = 0;
};

// What the low-pass takes away: a one-pole high-pass.
class HighPass {
public:
    HighPass(float cutoffHz, int sampleRate) : low_(cutoffHz, sampleRate) {}
    float operator()(float x) { return x - low_(x); }

private:
    LowPass low_;
};

// Linear attack, then exponential decay with a time constant in seconds.
inline float attackDecay(float t, float attack, float decay) {
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// Scales the samples so the loudest reaches peak.
inline void normalize(std::vector<float>& s, float peak) {
    float top = 0;
    for (float v : s) top = std::fmax(top, std::fabs(v));
    if (top > 0)
        for (float& v : s) v *= peak / top;
}

}  // namespace frontend::synth
