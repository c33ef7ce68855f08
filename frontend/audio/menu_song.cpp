// The menu's tune: four bars of C, G, Am, F at 100 beats a minute, pad, bass and a plucked
// arpeggio, made to loop without a seam.
#include <cmath>

#include "frontend/audio/sound_bank.h"
#include "frontend/audio/synth_tools.h"

namespace frontend {

using namespace synth;

namespace {

float noteHz(int midi) { return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f); }

// A note with soft harmonics, attack and release, added at a start time. A tail that runs
// past the end wraps round to the start, as it would sound when the loop repeats.
void addNote(std::vector<float>& s, int sampleRate, int midi, float start, float length, float level,
             float brightness, float decay) {
    float hz = noteHz(midi);
    size_t first = size_t(start * float(sampleRate));
    size_t count = size_t((length + 0.25f) * float(sampleRate));
    for (size_t i = 0; i < count; ++i) {
        float t = float(i) / float(sampleRate);
        float envelope = attackDecay(t, 0.01f, decay);
        if (t > length) envelope *= std::fmax(0.0f, 1.0f - (t - length) / 0.25f);
        float phase = kTwoPi * hz * t;
        float v = std::sin(phase) + brightness * 0.5f * std::sin(2 * phase) + brightness * 0.25f * std::sin(3 * phase);
        s[(first + i) % s.size()] += v * envelope * level;
    }
}

}  // namespace

std::shared_ptr<const SoundClip> makeMenuSong(int sampleRate) {
    constexpr float kBeat = 0.6f;
    auto c = std::make_shared<SoundClip>();
    c->name = "MenuSong";
    c->sampleRate = sampleRate;
    c->samples.assign(size_t(16 * kBeat * float(sampleRate)), 0.0f);
    // Root, third and fifth of C, G, Am, F (MIDI note numbers).
    const int chords[4][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
    const int arpeggio[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int bar = 0; bar < 4; ++bar) {
        float barStart = float(bar) * 4 * kBeat;
        const int* chord = chords[bar];
        for (int k = 0; k < 3; ++k) addNote(c->samples, sampleRate, chord[k], barStart, 3.6f * kBeat, 0.12f, 0.2f, 3.0f);
        addNote(c->samples, sampleRate, chord[0] - 24, barStart, 1.7f * kBeat, 0.35f, 0.6f, 0.8f);
        addNote(c->samples, sampleRate, chord[0] - 24, barStart + 2 * kBeat, 1.4f * kBeat, 0.3f, 0.6f, 0.8f);
        for (int step = 0; step < 8; ++step) {
            int octaveUp = step >= 4 ? 12 : 0;
            addNote(c->samples, sampleRate, chord[arpeggio[step]] + 12 + octaveUp, barStart + float(step) * kBeat / 2,
                    0.35f * kBeat, 0.14f, 1.0f, 0.18f);
        }
    }
    normalize(c->samples, 0.7f);
    return c;
}

}  // namespace frontend
