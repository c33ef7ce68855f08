#include "frontend/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <future>
#include <string>

#include "engine/app/debug.h"
#include "frontend/audio/audio_output.h"

namespace {

using frontend::SoundClip;

float peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::fmax(p, std::fabs(v));
    return p;
}

class SoundBankTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { bank = new frontend::SoundBank(frontend::makeSoundBank(22050)); }
    static void TearDownTestSuite() { delete bank; }
    static frontend::SoundBank* bank;
};
frontend::SoundBank* SoundBankTest::bank = nullptr;

TEST_F(SoundBankTest, EverySoundIsThereAudibleAndInRange) {
    for (const char* name :
         {"EngineHum", "Horn", "Indicator", "AirBrake", "Retarder", "Wiper", "Thunder", "Thunder2", "MenuSong"}) {
        auto clip = bank->find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_FALSE(clip->samples.empty()) << name;
        float p = peak(clip->samples);
        EXPECT_GT(p, 0.2f) << name;
        EXPECT_LE(p, 1.0f) << name;
    }
    EXPECT_FALSE(bank->find("Trumpet"));
}

// The lightning picks one of two thunder clips at random: they must not sound the same.
TEST_F(SoundBankTest, TheTwoThunderClipsAreDistinct) {
    auto near = bank->find("Thunder"), far = bank->find("Thunder2");
    ASSERT_TRUE(near && far);
    EXPECT_NE(near->samples.size(), far->samples.size());
    // Where the loudest moment falls: the near strike's crack, the far strike's late roll.
    auto loudest = [](const SoundClip& c) {
        size_t at = 0;
        for (size_t i = 0; i < c.samples.size(); ++i)
            if (std::fabs(c.samples[i]) > std::fabs(c.samples[at])) at = i;
        return float(at) / float(c.sampleRate);
    };
    EXPECT_GT(std::fabs(loudest(*near) - loudest(*far)), 0.3f);
}

// A looping sound must not jump where its end meets its start: the step across the seam
// is no larger than the largest step inside the clip.
TEST_F(SoundBankTest, LoopingSoundsJoinWithoutAClick) {
    for (const auto& clip : {bank->engineHum, bank->horn, bank->retarder, bank->menuSong}) {
        const auto& s = clip->samples;
        float largest = 0;
        for (size_t i = 1; i < s.size(); ++i) largest = std::fmax(largest, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), largest * 1.01f) << clip->name;
    }
}

TEST(RainNoise, IsEndlessBoundedAndNeverRepeats) {
    frontend::RainNoise rain;
    std::vector<float> a(4096), b(4096);
    rain.generate(a.data(), 4096, 48000, 1);
    rain.generate(b.data(), 4096, 48000, 1);
    EXPECT_NE(a, b);
    EXPECT_GT(peak(a), 0.05f);
    EXPECT_LE(peak(a), 1.0f);
}

// No sound card: the game must run on, and one-shot sounds still end on time.
TEST(AudioOutput, WithoutADeviceTheMixerRunsSilent) {
    setenv("SDL_AUDIODRIVER", "longhaul-no-such-driver", 1);
    engine::Debug::setPrinting(false);
    frontend::Mixer mixer(8000);
    auto out = frontend::AudioOutput::Open(mixer);
    engine::Debug::setPrinting(true);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->hasDevice());
    auto clip = std::make_shared<SoundClip>();
    clip->sampleRate = 8000;
    clip->samples.assign(800, 0.5f);  // 0.1 s
    frontend::VoiceId id = mixer.play(clip);
    out->update(0.05);
    EXPECT_TRUE(mixer.playing(id));
    EXPECT_NEAR(mixer.position(id), 0.05, 1e-3);
    out->update(0.06);
    EXPECT_FALSE(mixer.playing(id));
}

// The window opens the sound card on a worker thread: what happened comes back as text for
// the main thread to log, and the bank made there is the same as one made here.
TEST(AudioOutput, OpenedOnAWorkerItReportsInsteadOfLogging) {
    setenv("SDL_AUDIODRIVER", "longhaul-no-such-driver", 1);
    engine::Debug::clearCaptured();
    frontend::Mixer mixer(8000);
    std::string report;
    auto opening = std::async(std::launch::async, [&] { return frontend::AudioOutput::Open(mixer, report); });
    auto banking = std::async(std::launch::async, [] { return frontend::makeSoundBank(8000); });
    auto out = opening.get();
    frontend::SoundBank there = banking.get();
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->hasDevice());
    EXPECT_NE(report.find("sound runs silent"), std::string::npos) << report;
    EXPECT_TRUE(engine::Debug::captured().empty()) << "nothing written to the log from the worker";
    frontend::SoundBank here = frontend::makeSoundBank(8000);
    for (const char* name : {"EngineHum", "Horn", "Indicator", "AirBrake", "Retarder", "Wiper", "Thunder", "MenuSong"}) {
        ASSERT_TRUE(there.find(name) && here.find(name)) << name;
        EXPECT_EQ(there.find(name)->samples, here.find(name)->samples) << name;
    }
}

}  // namespace
