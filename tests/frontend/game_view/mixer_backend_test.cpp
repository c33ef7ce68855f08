// The engine's voices on the mixer: started once, followed while they last, faded when gone.
#include <gtest/gtest.h>

#include "engine/app/debug.h"
#include "engine/assets/asset.h"
#include "frontend/game_view/mixer_backend.h"

namespace {

using namespace frontend;

engine::AudioVoice voice(std::uint64_t id, const engine::AudioClip* clip, float volume = 1, bool loop = false,
                         float time = 0, float pitch = 1) {
    engine::AudioVoice v;
    v.id = id;
    v.clip = clip;
    v.volume = volume;
    v.loop = loop;
    v.time = time;
    v.pitch = pitch;
    return v;
}

class MixerBackendTest : public ::testing::Test {
protected:
    MixerBackendTest() {
        engine::Debug::clearCaptured();
        engine::Debug::setPrinting(false);
        horn.setName("Horn");
        recorded.setName("Beep");
        recorded.frequency = 8000;
        recorded.samples.assign(8000, 0.5f);
        unknown.setName("Kazoo");
    }
    ~MixerBackendTest() override { engine::Debug::setPrinting(true); }

    engine::AudioMix mixOf(std::initializer_list<engine::AudioVoice> voices) {
        engine::AudioMix m;
        m.voices = voices;
        return m;
    }
    // Lets the fade of stopped voices run out.
    void drain() {
        std::vector<float> out(2 * 4800);
        mixer.mix(out.data(), 4800);
    }

    Mixer mixer{48000};
    MixerBackend backend{mixer, makeSoundBank(8000)};
    engine::AudioClip horn, recorded, unknown;
};

TEST_F(MixerBackendTest, NewVoicesPlayKnownOnesContinueAndMissingOnesStop) {
    backend.mix(mixOf({voice(1, &horn, 0.5f, true), voice(2, &recorded)}));
    EXPECT_EQ(mixer.voiceCount(), 2u);
    EXPECT_EQ(backend.playingVoices(), 2u);

    // The same ids again: nothing new starts.
    backend.mix(mixOf({voice(1, &horn, 0.8f, true, 0, 1.2f), voice(2, &recorded)}));
    EXPECT_EQ(mixer.voiceCount(), 2u);

    // The horn is let go: its voice fades out and leaves the mixer.
    backend.mix(mixOf({voice(2, &recorded)}));
    drain();
    EXPECT_EQ(mixer.voiceCount(), 1u);
    EXPECT_EQ(backend.playingVoices(), 1u);

    // A replay comes with a new id and starts from where the engine says it is.
    backend.mix(mixOf({voice(3, &recorded, 1, false, 0.5f)}));
    drain();
    ASSERT_EQ(mixer.voiceCount(), 1u);
    EXPECT_EQ(mixer.masterVolume(), 1.0f);
}

TEST_F(MixerBackendTest, UnknownSynthesisedNamesStaySilentWithOneWarning) {
    for (std::uint64_t id = 1; id <= 3; ++id) backend.mix(mixOf({voice(id, &unknown)}));
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_EQ(engine::Debug::count(engine::LogLevel::Warning), 1);
}

TEST_F(MixerBackendTest, RainIsAnEndlessGeneratorAndPauseMutesWithoutStopping) {
    engine::AudioClip rain;
    rain.setName("Rain");
    engine::AudioMix m = mixOf({voice(7, &rain, 1, true)});
    backend.mix(m);
    ASSERT_EQ(mixer.voiceCount(), 1u);
    m.paused = true;
    backend.mix(m);
    std::vector<float> out(2 * 48000);
    mixer.mix(out.data(), 48000);  // past the fade to the muted level
    mixer.mix(out.data(), 4800);
    float loudest = 0;
    for (float s : std::vector<float>(out.begin(), out.begin() + 2 * 4800)) loudest = std::max(loudest, std::abs(s));
    EXPECT_LT(loudest, 1e-3f);
    EXPECT_EQ(mixer.voiceCount(), 1u);
}

}  // namespace
