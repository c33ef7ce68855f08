/*
 * Plays audio sources for a known number of frames and checks their position and the mix each
 * frame produces. The fixture builds sources on objects that are off until set up, then each test
 * steps the engine and reads the last mix from the audio system. Sources advance on real time, not
 * on the scaled game clock. A backend put in place of the usual one is handed that mix once per
 * frame.
 */
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "tests/support/fixture.h"

using namespace engine;

namespace {

class AudioTest : public testing_support::EngineTest {
protected:
    AudioTest() {
        // This clip has a length but no samples, while the short one gets its length from 25
        // samples at 100 per second.
        second.lengthSeconds = 1.0f;
        shortClip.frequency = 100;
        shortClip.samples.assign(25, 0.0f);  // 0.25 s
    }

    // The object is off while clip and playOnAwake are set, so switching it on is what starts a
    // source that plays on awake.
    AudioSource* source(const char* name, AudioClip* clip, bool playOnAwake = false) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        auto* s = go->AddComponent<AudioSource>();
        s->clip = clip;
        s->playOnAwake = playOnAwake;
        go->SetActive(true);
        return s;
    }
    const AudioMix& mix() { return AudioSystem::current().lastMix(); }

    AudioClip second, shortClip;
};

TEST_F(AudioTest, ClipThatDoesNotLoopEndsAfterItsLengthInUnscaledTime) {
    AudioSource* s = source("Horn", &second);
    rt.time.timeScale = 0;  // the menu stops the clock; sound goes on
    s->Play();
    // 55 frames of a sixtieth are about 0.92 s, still inside the 1 s clip; the 6 after them bring
    // it to about 1.02 s, past the end, where the position returns to 0.
    step(55, 0.0166667f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 55 / 60.0f, 1e-3f);
    step(6, 0.0166667f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);

    s->pitch = 2;  // twice as fast
    s->Play();
    // 31 frames are about 0.52 s, which at double pitch is 1.03 s of the clip.
    step(31, 0.0166667f);
    EXPECT_FALSE(s->isPlaying());

    s->pitch = 1;
    s->loop = true;
    s->Play();
    step(90, 0.0166667f);
    EXPECT_TRUE(s->isPlaying());
    // 90 frames are 1.5 s: one whole pass and half of the next.
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
}

TEST_F(AudioTest, MasterVolumeMuteAndPauseShapeTheMix) {
    AudioSource* s = source("Engine", &second, true);
    s->loop = true;
    s->volume = 0.8f;
    AudioListener::setVolume(0.5f);
    step();
    ASSERT_EQ(mix().voices.size(), 1u);
    // The source's volume times the listener's: 0.8 * 0.5 = 0.4. The listener's own volume is
    // capped at 1, as the 3 below shows.
    EXPECT_FLOAT_EQ(mix().voices[0].volume, 0.4f);
    AudioListener::setVolume(3);
    EXPECT_EQ(AudioListener::volume(), 1.0f);

    for (AudioSource* a : Scene::FindObjectsOfType<AudioSource>()) a->mute = true;
    step();
    // A muted source keeps its voice in the mix, at volume 0.
    ASSERT_EQ(mix().voices.size(), 1u);
    EXPECT_EQ(mix().voices[0].volume, 0.0f);
    EXPECT_TRUE(s->isPlaying());  // muted sources keep their place

    float at = s->time();
    AudioListener::setPause(true);
    step(10);
    EXPECT_EQ(s->time(), at);
    EXPECT_TRUE(mix().paused);
}

TEST_F(AudioTest, SwitchingTheObjectOffStopsAndOnReplays) {
    AudioSource* s = source("Retarder", &second, true);
    EXPECT_TRUE(s->isPlaying());
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // an inactive source cannot play
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Debug::contains("inactive audio source 'Retarder'"));
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsPlayOverTheClipWithTheirOwnVoice) {
    AudioSource* s = source("Blinker", &second);
    s->PlayOneShot(&shortClip, 0.5f);
    // A null clip is ignored and adds no voice.
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->clip.get(), &second);
    step();
    // The only voice is the one-shot's: the source's own clip was assigned but never started.
    ASSERT_EQ(mix().voices.size(), 1u);
    EXPECT_EQ(mix().voices[0].clip, &shortClip);
    EXPECT_FLOAT_EQ(mix().voices[0].volume, 0.5f);
    step(15);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(mix().voices.empty());
}

TEST_F(AudioTest, BackEndHearsEveryFrame) {
    struct Recorder : AudioBackend {
        int frames = 0;
        std::size_t voices = 0;
        void mix(const AudioMix& m) override {
            ++frames;
            voices = m.voices.size();
        }
    };
    auto recorder = std::make_unique<Recorder>();
    // Kept because the audio system takes over ownership on the next line; it is good only while
    // the system holds this backend.
    Recorder* seen = recorder.get();
    AudioSystem::current().setBackend(std::move(recorder));
    source("Song", &second, true);
    // Does not play on awake, so it adds no voice and the count stays at 1.
    source("Silent", &second);
    step(3);
    EXPECT_EQ(seen->frames, 3);
    EXPECT_EQ(seen->voices, 1u);
}

}  // namespace
