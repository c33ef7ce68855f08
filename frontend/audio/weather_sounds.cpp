// Weather: rain on the cab and thunder.
#include <cmath>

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

std::shared_ptr<const SoundClip> makeThunder(int sampleRate) {
    // A crack, then a low rumble that rolls a few times and dies away.
    auto c = std::make_shared<SoundClip>();
    c->name = "Thunder";
    c->sampleRate = sampleRate;
    c->samples.assign(size_t(5.0 * sampleRate), 0.0f);
    Noise noise(31);
    HighPass crackTone(1500, sampleRate);
    LowPass rumbleTone(160, sampleRate), rumbleTone2(160, sampleRate);
    const float rolls[][3] = {{0.25f, 0.15f, 1.0f}, {0.9f, 0.3f, 0.7f}, {1.7f, 0.45f, 0.55f}, {2.7f, 0.6f, 0.3f}};
    float brown = 0;
    for (size_t i = 0; i < c->samples.size(); ++i) {
        float t = float(i) / float(sampleRate);
        float n = noise.next();
        float crack = crackTone(n) * attackDecay(t, 0.004f, 0.07f);
        brown = brown * 0.995f + n * 0.1f;
        float swell = 0;
        for (const auto& r : rolls) swell += r[2] * std::exp(-std::pow((t - r[0]) / r[1], 2.0f));
        float fade = std::fmin(1.0f, (5.0f - t) / 1.0f);  // reaches silence at the end
        c->samples[i] = crack * 0.5f + rumbleTone2(rumbleTone(brown)) * 6.0f * swell * fade;
    }
    normalize(c->samples, 0.9f);
    return c;
}

}  // namespace frontend
