#pragma once
// Save keys that their owners read and write directly rather than through Prefs. Like
// every key of the save, they are the file format and never change.
#include <array>

namespace game::Keys {

// The screen's native size in pixels, recorded once while "width" is still 0.
inline constexpr const char* ScreenWidth = "width";
inline constexpr const char* ScreenHeight = "height";
// Centre of the on-screen steering wheel, recorded while "steerx" is still 0.
inline constexpr const char* SteerX = "steerx";
inline constexpr const char* SteerY = "steery";
// The quality preset from the device rating has been applied.
inline constexpr const char* IsQualitySet = "IsQualitySet";
inline constexpr const char* IsQualitySet1 = "IsQualitySet1";
// Preset chosen from the device rating: 0 low, 1 medium, 2 high.
inline constexpr const char* QualityPreset = "qlty";
// 1 once the player declined the rating request for good.
inline constexpr const char* Voted = "Voted";
inline constexpr const char* AccidentCount = "asdasakazaasdasdk3tim";

// 1 once the achievement has been reported.
inline constexpr const char* TruckStackerReported = "trnasdbaoogn2sd";
inline constexpr const char* TrailerStackerReported = "tra3xnasdbaoogn2sd";
inline constexpr const char* CarelessDriverReported = "ahgjh33d4xgjgr4f";
inline constexpr const char* RecklessDriverReported = "ahgjh33d4xgjgr4f211";
inline constexpr const char* ClumsyDriverReported = "ahgjh33d4xgjgr4f21134xs";
inline constexpr const char* OnTheRoadReported = "ondsad3k3kk3xylcn";
inline constexpr const char* EnthusiasticReported = "ask3xx45abdkl";
inline constexpr const char* WorkaholicReported = "asds323fftgyaner";
inline constexpr const char* NewbieDriverReported = "r2rkzasd23kbardak";
inline constexpr const char* Traveler2Reported = "asd223l23llosmn2saetr";
inline constexpr const char* KingOfTheRoadsReported = "asd23asmtnssmmskx34";
inline constexpr const char* BeginnerReported = "23mmasdm23bergksadse";
inline constexpr const char* Trucker2Reported = "eldifsadm3m4mdsfm";
inline constexpr const char* ExpertReported = "oyna52ma34bilader";
inline constexpr const char* BusinessmanReported = "isi423cnebak";
inline constexpr const char* WealthyReported = "hadihadi233";

// The player's choice of number culture ("de_DE", "fr-FR"...); absent: the system's.
inline constexpr const char* Culture = "culture";

// Paint of every truck model at the first start, the same for cab and body.
struct TruckPaint {
    const char* truck;
    const char* paint;
};
inline constexpr std::array<TruckPaint, 7> InitialTruckPaints{{
    {"Renault", "Yellow"},
    {"Daf", "Orange"},
    {"Iveco", "Red"},
    {"Volvo", "Red"},
    {"Ford", "Green"},
    {"Mercedes", "Grey"},
    {"Scania", "Blue"},
}};

}  // namespace game::Keys
