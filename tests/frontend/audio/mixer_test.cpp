/*
 * Checks how the mixer turns playing voices into stereo samples: summing, clipping, resampling,
 * looping, fading and the end of a voice. Each test plays small synthetic clips whose sample
 * values are known, mixes a few frames and compares the numbers. Time passes only through mix
 * calls, so position, playing state and voice count are read after mixing the right number of
 * frames.
 */
#include "frontend/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using frontend::Mixer;
using frontend::SoundClip;
using frontend::VoiceSettings;

// At 1000 frames a second one mixed frame is one millisecond, so frame counts convert to positions
// in seconds by eye.
constexpr int kRate = 1000;

std::shared_ptr<const SoundClip> clipOf(std::vector<float> samples, int rate = kRate) {
    auto c = std::make_shared<SoundClip>();
    c->name = "test";
    c->sampleRate = rate;
    c->samples = std::move(samples);
    return c;
}

std::shared_ptr<const SoundClip> constant(float value, size_t length = 100) {
    return clipOf(std::vector<float>(length, value));
}

// 0, 1/n, 2/n ...: the value says which sample was read.
std::shared_ptr<const SoundClip> ramp(size_t n, int rate = kRate) {
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = float(i) / float(n);
    return clipOf(std::move(s), rate);
}

// Left channel of frames mixed now; also checks both channels carry the same.
std::vector<float> mix(Mixer& m, int frames) {
    // The fill of -9 lies outside the clipped range, so a frame the mixer left unwritten fails the
    // caller's value check.
    std::vector<float> stereo(size_t(frames) * 2, -9.0f);
    m.mix(stereo.data(), frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        left[size_t(i)] = stereo[size_t(2 * i)];
        EXPECT_EQ(stereo[size_t(2 * i)], stereo[size_t(2 * i + 1)]);
    }
    return left;
}

TEST(Mixer, AddsVoicesTogether) {
    Mixer m(kRate);
    m.play(constant(0.25f));
    m.play(constant(0.5f), {.volume = 0.5f});
    for (float v : mix(m, 10)) EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST(Mixer, ClipsTheSumInsteadOfWrappingAround) {
    Mixer m(kRate);
    for (int i = 0; i < 3; ++i) m.play(constant(0.5f));
    // The sum is 1.5 - 0.2 = 1.3, clipped to 1. Clipping after each voice in this order would give
    // 1 - 0.2 = 0.8, so the negative voice tells the two apart.
    m.play(constant(-0.2f));
    for (float v : mix(m, 5)) EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST(Mixer, PitchReadsFasterOrSlower) {
    Mixer m(kRate);
    m.play(ramp(100), {.pitch = 2});
    auto fast = mix(m, 10);
    for (int k = 0; k < 10; ++k) EXPECT_NEAR(fast[size_t(k)], float(2 * k) / 100, 1e-6f) << k;

    Mixer slow(kRate);
    slow.play(ramp(100), {.pitch = 0.5f});
    auto out = mix(slow, 4);
    // Between samples the mixer interpolates.
    EXPECT_NEAR(out[1], 0.005f, 1e-6f);
    // Frame 3 reads position 1.5, halfway between 0.01 and 0.02.
    EXPECT_NEAR(out[3], 0.015f, 1e-6f);
}

TEST(Mixer, ClipsOfAnotherSampleRateKeepTheirLength) {
    Mixer m(kRate);
    frontend::VoiceId id = m.play(ramp(50, kRate / 2));  // 0.1 s
    mix(m, 99);
    EXPECT_TRUE(m.playing(id));
    EXPECT_NEAR(m.position(id), 0.099, 1e-9);
    // The 50 samples at 500 Hz last 100 output frames; 99 leave the voice alive and these two
    // carry it past the end.
    mix(m, 2);
    EXPECT_FALSE(m.playing(id));
}

TEST(Mixer, LoopingWrapsAndOneShotsEnd) {
    Mixer m(kRate);
    frontend::VoiceId loop = m.play(clipOf({0.1f, 0.2f, 0.3f, 0.4f}), {.loop = true});
    auto out = mix(m, 10);
    const float expected[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f};
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(out[size_t(i)], expected[i]);
    EXPECT_TRUE(m.playing(loop));

    Mixer once(kRate);
    frontend::VoiceId shot = once.play(clipOf({0.1f, 0.2f, 0.3f, 0.4f}));
    out = mix(once, 6);
    EXPECT_FLOAT_EQ(out[3], 0.4f);
    EXPECT_FLOAT_EQ(out[4], 0.0f);
    EXPECT_FALSE(once.playing(shot));
    EXPECT_EQ(once.voiceCount(), 0u);
}

TEST(Mixer, LoopingAtHighPitchStaysInTime) {
    Mixer m(kRate);
    frontend::VoiceId id = m.play(ramp(10), {.pitch = 3, .loop = true});
    // Three does not divide ten, so a wrap has to carry the remainder: position 9 goes on to 12,
    // which is 2. Restarting at 0 would miss the expected 3.
    for (int i = 0; i < 7; ++i) mix(m, 13);  // 91 frames, 273 samples read
    EXPECT_NEAR(m.position(id) * kRate, 273 % 10, 1e-6);
}

TEST(Mixer, MasterVolumeScalesEverything) {
    Mixer m(kRate);
    m.play(constant(0.8f));
    m.setMasterVolume(0.5f);
    for (float v : mix(m, 4)) EXPECT_FLOAT_EQ(v, 0.4f);
    m.setMasterVolume(3);
    EXPECT_FLOAT_EQ(m.masterVolume(), 1.0f);
    m.setMasterVolume(-1);
    // Every frame is already silent, so the master volume acts at once, unlike a voice's own
    // volume, which ramps over a buffer.
    for (float v : mix(m, 4)) EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST(Mixer, MutedVoicesAreSilentButKeepTime) {
    Mixer m(kRate);
    frontend::VoiceId id = m.play(ramp(100), {.mute = true});
    for (float v : mix(m, 20)) EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_NEAR(m.position(id), 0.020, 1e-9);
    // Default settings lift the mute. Time ran on while muted, so the next buffer reads samples 20
    // to 39: the first is 0.20 at a small gain, the last 0.39 at full gain.
    m.update(id, {});
    auto out = mix(m, 20);  // fades in over this buffer
    EXPECT_LT(out[0], 0.21f * 0.1f);
    EXPECT_NEAR(out[19], 0.39f, 1e-5f);
}

TEST(Mixer, VolumeChangesRampWithoutAStep) {
    Mixer m(kRate);
    frontend::VoiceId id = m.play(constant(1.0f, 1000));
    mix(m, 10);
    m.update(id, {.volume = 0.0f});
    auto out = mix(m, 10);
    for (int i = 1; i < 10; ++i) EXPECT_LT(out[size_t(i)], out[size_t(i - 1)]);
    // The ramp spans one whole buffer and reaches its target on the last frame, whatever the
    // buffer's length.
    EXPECT_NEAR(out[9], 0.0f, 1e-6f);
    for (float v : mix(m, 5)) EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST(Mixer, StopFadesOutAndForgetsTheVoice) {
    Mixer m(kRate);
    frontend::VoiceId id = m.play(constant(1.0f, 1000), {.loop = true});
    mix(m, 5);
    m.stop(id);
    // The voice counts as ended as soon as it is stopped, although the next buffer still carries
    // its fade; after that buffer it is gone from the count.
    EXPECT_FALSE(m.playing(id));
    auto out = mix(m, 10);
    EXPECT_GT(out[0], 0.5f);
    EXPECT_NEAR(out[9], 0.0f, 1e-6f);
    EXPECT_EQ(m.voiceCount(), 0u);
    m.update(id, {});  // an ended voice ignores changes
    for (float v : mix(m, 3)) EXPECT_FLOAT_EQ(v, 0.0f);
}

// Writes a constant and records the pitch it was handed, which shows that the mixer passes pitch
// on to a generator.
class Steady : public frontend::SoundGenerator {
public:
    float lastPitch = 0;
    void generate(float* out, int frames, int, float pitch) override {
        lastPitch = pitch;
        for (int i = 0; i < frames; ++i) out[i] = 0.3f;
    }
};

TEST(Mixer, GeneratorsPlayUntilStopped) {
    Mixer m(kRate);
    auto steady = std::make_shared<Steady>();
    frontend::VoiceId id = m.play(steady, {.volume = 0.5f, .pitch = 1.5f});
    for (float v : mix(m, 8)) EXPECT_FLOAT_EQ(v, 0.15f);
    EXPECT_FLOAT_EQ(steady->lastPitch, 1.5f);
    EXPECT_TRUE(m.playing(id));
    // A generator has no clip to be at a place in, so its position stays 0 even after mixing.
    EXPECT_EQ(m.position(id), 0.0);
}

TEST(Mixer, NothingToPlayGivesNoVoice) {
    Mixer m(kRate);
    // Id 0 means no voice. The null pointers are typed to pick the clip or the generator overload.
    EXPECT_EQ(m.play(std::shared_ptr<const SoundClip>{}), 0u);
    EXPECT_EQ(m.play(clipOf({})), 0u);
    EXPECT_EQ(m.play(std::shared_ptr<frontend::SoundGenerator>{}), 0u);
    for (float v : mix(m, 3)) EXPECT_FLOAT_EQ(v, 0.0f);
}

}  // namespace
