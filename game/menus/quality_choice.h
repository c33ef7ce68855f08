#pragma once
// The graphics preset a device score stands for, chosen once per installation.
#include <string>

namespace game {

struct QualityBand {
    int band;              // stored as "qlty": 0 low-end, 1 middle, 2 high-end
    const char* preset;    // Prefs.Quality
    const char* shadows;   // Prefs.Shadows
    bool effects;          // bloom and colour grading
    const char* greenPath; // the highlighted choice on the notice, under "UI"
    const char* notice;
};

// Scores up to 12 are low-end, above 12 and below 16 middle, 16 and up high-end. The
// middle band reaches up to 16 so that no score is left without a preset.
const QualityBand& BandForScore(float score);

}  // namespace game
