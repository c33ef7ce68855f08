// The truck's sounds: engine, horn, indicator relay, air brake, retarder and wipers.
#include <cmath>

#include "frontend/audio/sound_bank.h"
#include "frontend/audio/synth_tools.h"

namespace frontend {

using namespace synth;

namespace {

std::shared_ptr<SoundClip> emptyClip(const char* name, int sampleRate, double seconds) {
    auto c = std::make_shared<SoundClip>();
    c->name = name;
    c->sampleRate = sampleRate;
    c->samples.assign(size_t(seconds * sampleRate), 0.0f);
    return c;
}

// Adds harmonics of a base frequency in whole hertz, so a one-second clip loops cleanly.
void addHarmonics(std::vector<float>& s, int sampleRate, int baseHz, const std::vector<float>& amplitudes,
                  float phaseSpread) {
    for (size_t k = 0; k < amplitudes.size(); ++k) {
        float frequency = float(baseHz) * float(k + 1);
        float phase = phaseSpread * float(k * k);
        for (size_t i = 0; i < s.size(); ++i)
            s[i] += amplitudes[k] * std::sin(kTwoPi * frequency * float(i) / float(sampleRate) + phase);
    }
}

}  // namespace

std::shared_ptr<const SoundClip> makeEngineHum(int sampleRate) {
    // A six-cylinder diesel at idle fires about 40 times a second; the half-order rumble and
    // falling harmonics give the knock. Loop it; pitch 1 is idle.
    auto c = emptyClip("EngineHum", sampleRate, 1.0);
    addHarmonics(c->samples, sampleRate, 20, {0.35f, 1.0f, 0.3f, 0.6f, 0.2f, 0.4f, 0.15f, 0.25f, 0.1f, 0.15f, 0.08f,
                                              0.1f},
                 0.7f);
    // Firing pulses shape the loudness a little, at the same whole-hertz rate.
    for (size_t i = 0; i < c->samples.size(); ++i)
        c->samples[i] *= 0.8f + 0.2f * std::sin(kTwoPi * 40.0f * float(i) / float(sampleRate));
    normalize(c->samples, 0.8f);
    return c;
}

std::shared_ptr<const SoundClip> makeHorn(int sampleRate) {
    // Two reed tones a third apart, bright with odd harmonics; loops while the button is held.
    auto c = emptyClip("Horn", sampleRate, 1.0);
    std::vector<float> reed{1.0f, 0.5f, 0.45f, 0.25f, 0.2f, 0.12f, 0.1f, 0.05f};
    addHarmonics(c->samples, sampleRate, 277, reed, 0);
    addHarmonics(c->samples, sampleRate, 349, reed, 0);
    for (float& v : c->samples) v = std::tanh(v * 0.8f);
    normalize(c->samples, 0.7f);
    return c;
}

std::shared_ptr<const SoundClip> makeIndicatorClick(int sampleRate) {
    // The relay's tick: a short ring of its contacts with a burst of noise.
    auto c = emptyClip("Indicator", sampleRate, 0.06);
    Noise noise(7);
    HighPass bright(2000, sampleRate);
    for (size_t i = 0; i < c->samples.size(); ++i) {
        float t = float(i) / float(sampleRate);
        float ring = std::sin(kTwoPi * 2600.0f * t) * std::exp(-t / 0.006f);
        float snap = bright(noise.next()) * std::exp(-t / 0.0025f);
        c->samples[i] = ring * 0.6f + snap;
    }
    normalize(c->samples, 0.6f);
    return c;
}

std::shared_ptr<const SoundClip> makeAirBrakeHiss(int sampleRate) {
    // Air let out of the brake valve: bright noise that bursts and dies away.
    auto c = emptyClip("AirBrake", sampleRate, 1.3);
    Noise noise(11);
    HighPass hiss(3000, sampleRate);
    LowPass soften(9000, sampleRate);
    for (size_t i = 0; i < c->samples.size(); ++i) {
        float t = float(i) / float(sampleRate);
        c->samples[i] = soften(hiss(noise.next())) * attackDecay(t, 0.015f, 0.35f);
    }
    normalize(c->samples, 0.6f);
    return c;
}

std::shared_ptr<const SoundClip> makeRetarderWhine(int sampleRate) {
    // The retarder's rotor sings; loop it and let the pitch follow the road speed.
    auto c = emptyClip("Retarder", sampleRate, 1.0);
    addHarmonics(c->samples, sampleRate, 620, {1.0f, 0.35f, 0.2f}, 0.3f);
    addHarmonics(c->samples, sampleRate, 931, {0.3f}, 0);
    normalize(c->samples, 0.45f);
    return c;
}

std::shared_ptr<const SoundClip> makeWiperSweep(int sampleRate) {
    // Rubber over wet glass, swelling through the sweep, then the knock at the end stop.
    auto c = emptyClip("Wiper", sampleRate, 0.9);
    Noise noise(23);
    LowPass body(1800, sampleRate);
    HighPass thin(300, sampleRate);
    const float sweep = 0.8f;
    for (size_t i = 0; i < c->samples.size(); ++i) {
        float t = float(i) / float(sampleRate);
        float swell = t < sweep ? std::pow(std::sin(3.14159265f * t / sweep), 2.0f) : 0.0f;
        float knock = t >= sweep ? std::sin(kTwoPi * 140.0f * (t - sweep)) * std::exp(-(t - sweep) / 0.02f) : 0.0f;
        c->samples[i] = thin(body(noise.next())) * swell * 0.8f + knock * 0.5f;
    }
    normalize(c->samples, 0.5f);
    return c;
}

}  // namespace frontend
