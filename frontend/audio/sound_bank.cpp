#include "frontend/audio/sound_bank.h"

#include <future>

namespace frontend {

SoundBank makeSoundBank(int sampleRate) {
    // Each clip is pure arithmetic on its own buffers: they are synthesised side by side, so
    // the bank costs about its longest clip rather than the sum of them.
    using Make = std::shared_ptr<const SoundClip> (*)(int);
    auto start = [sampleRate](Make make) { return std::async(std::launch::async, make, sampleRate); };
    auto hum = start(makeEngineHum), horn = start(makeHorn), tick = start(makeIndicatorClick),
         air = start(makeAirBrakeHiss), retarder = start(makeRetarderWhine), wiper = start(makeWiperSweep),
         thunder = start(makeThunder), song = start(makeMenuSong), thunder2 = start(makeThunder2);
    return {hum.get(), horn.get(), tick.get(), air.get(), retarder.get(), wiper.get(), thunder.get(), song.get(), thunder2.get()};
}

std::shared_ptr<const SoundClip> SoundBank::find(std::string_view name) const {
    for (const auto& clip : {engineHum, horn, indicator, airBrake, retarder, wiper, thunder, menuSong, thunder2})
        if (clip && clip->name == name) return clip;
    return nullptr;
}

}  // namespace frontend
