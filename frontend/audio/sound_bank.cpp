#include "frontend/audio/sound_bank.h"

namespace frontend {

SoundBank makeSoundBank(int sampleRate) {
    return {makeEngineHum(sampleRate),    makeHorn(sampleRate),      makeIndicatorClick(sampleRate),
            makeAirBrakeHiss(sampleRate), makeRetarderWhine(sampleRate), makeWiperSweep(sampleRate),
            makeThunder(sampleRate),      makeMenuSong(sampleRate),      makeThunder2(sampleRate)};
}

std::shared_ptr<const SoundClip> SoundBank::find(std::string_view name) const {
    for (const auto& clip : {engineHum, horn, indicator, airBrake, retarder, wiper, thunder, menuSong, thunder2})
        if (clip && clip->name == name) return clip;
    return nullptr;
}

}  // namespace frontend
