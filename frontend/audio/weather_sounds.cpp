// Weather: rain on the cab and thunder.
#include <cmath>
#include <initializer_list>

#include "frontend/audio/sound_bank.h"
#include "frontend/audio/synth_tools.h"

namespace frontend {

using namespace synth;

void RainNoise::generate(float* out, int frames, int sampleRate, float pitch) {
    // A soft roar, a hiss on top and now and then a single heavy drop.
    float rate = float(sampleRate);
    float kBody = 1.0f - std::exp(-kTwoPi * 900.0f * std::fmax(pitch, 0.1f) / rate);
    float kHiss = 1.0f - std::exp(-kTwoPi * 4000.0f / rate);
    float dropFade = std::exp(-1.0f / (0.004f * rate));
    for (int i = 0; i < frames; ++i) {
        float n = noise_.next();
        body_ += kBody * (n - body_);
        hiss_ += kHiss * (n - hiss_);
        if (noise_.next() > 0.9993f) dropLevel_ = 0.4f + 0.4f * std::fabs(noise_.next());
        dropLevel_ *= dropFade;
        drop_ = dropLevel_ * noise_.next();
        out[i] = body_ * 0.9f + (n - hiss_) * 0.12f + drop_;
    }
}

namespace {
struct Roll {
    float at, width, loudness;
};

// A crack, then a low rumble that rolls a few times and dies away.
std::shared_ptr<const SoundClip> thunder(const char* name, int sampleRate, float seconds, unsigned seed, float crackHz,
                                         float rumbleHz, std::initializer_list<Roll> rolls) {
    auto c = std::make_shared<SoundClip>();
    c->name = name;
    c->sampleRate = sampleRate;
    c->samples.assign(size_t(seconds * sampleRate), 0.0f);
    Noise noise(seed);
    HighPass crackTone(crackHz, sampleRate);
    LowPass rumbleTone(rumbleHz, sampleRate), rumbleTone2(rumbleHz, sampleRate);
    float brown = 0;
    for (size_t i = 0; i < c->samples.size(); ++i) {
        float t = float(i) / float(sampleRate);
        float n = noise.next();
        float crack = crackTone(n) * attackDecay(t, 0.004f, 0.07f);
        brown = brown * 0.995f + n * 0.1f;
        float swell = 0;
        for (const Roll& r : rolls) swell += r.loudness * std::exp(-std::pow((t - r.at) / r.width, 2.0f));
        float fade = std::fmin(1.0f, seconds - t);  // reaches silence at the end
        c->samples[i] = crack * 0.5f + rumbleTone2(rumbleTone(brown)) * 6.0f * swell * fade;
    }
    normalize(c->samples, 0.9f);
    return c;
}
}  // namespace

// A close strike: a sharp crack and a quick roll.
std::shared_ptr<const SoundClip> makeThunder(int sampleRate) {
    return thunder("Thunder", sampleRate, 5.0f, 31, 1500, 160, {{0.25f, 0.15f, 1.0f}, {0.9f, 0.3f, 0.7f}, {1.7f, 0.45f, 0.55f}, {2.7f, 0.6f, 0.3f}});
}

// A far strike: hardly a crack, a deeper rumble that takes its time.
std::shared_ptr<const SoundClip> makeThunder2(int sampleRate) {
    return thunder("Thunder2", sampleRate, 6.0f, 977, 2600, 110, {{0.6f, 0.4f, 0.5f}, {1.6f, 0.6f, 1.0f}, {3.0f, 0.8f, 0.6f}, {4.3f, 0.7f, 0.25f}});
}

}  // namespace frontend
