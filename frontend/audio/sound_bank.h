#pragma once
// Every sound of the game, synthesised at start so no audio files ship. Looping clips are
// whole numbers of cycles long, so they repeat without a seam.
#include <memory>
#include <string_view>

#include "frontend/audio/sound_clip.h"
#include "frontend/audio/synth_tools.h"

namespace frontend {

// Clips, by name: "EngineHum" (idle; loop it and raise the pitch with revolutions),
// "Horn" (loop while held), "Indicator" (one tick), "AirBrake", "Retarder" (loop),
// "Wiper" (one sweep), "Thunder" and "Thunder2" (a near and a far strike), "MenuSong" (loop).
std::shared_ptr<const SoundClip> makeEngineHum(int sampleRate);
std::shared_ptr<const SoundClip> makeHorn(int sampleRate);
std::shared_ptr<const SoundClip> makeIndicatorClick(int sampleRate);
std::shared_ptr<const SoundClip> makeAirBrakeHiss(int sampleRate);
std::shared_ptr<const SoundClip> makeRetarderWhine(int sampleRate);
std::shared_ptr<const SoundClip> makeWiperSweep(int sampleRate);
std::shared_ptr<const SoundClip> makeThunder(int sampleRate);
std::shared_ptr<const SoundClip> makeThunder2(int sampleRate);
std::shared_ptr<const SoundClip> makeMenuSong(int sampleRate);

// Rain on the roof: endless, never repeating; pitch brightens it.
class RainNoise : public SoundGenerator {
public:
    void generate(float* out, int frames, int sampleRate, float pitch) override;

private:
    synth::Noise noise_{0x2545F491u};
    float body_ = 0, hiss_ = 0, drop_ = 0, dropLevel_ = 0;
};

struct SoundBank {
    std::shared_ptr<const SoundClip> engineHum, horn, indicator, airBrake, retarder, wiper, thunder, menuSong, thunder2;
    // Null for an unknown name.
    std::shared_ptr<const SoundClip> find(std::string_view name) const;
};

// Synthesises every clip, on worker threads (it touches nothing but the clips it makes, so
// it may itself run beside the game's main thread while the front-end starts).
SoundBank makeSoundBank(int sampleRate = 44100);

}  // namespace frontend
