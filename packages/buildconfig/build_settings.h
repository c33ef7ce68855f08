#pragma once
// Build settings of the game: the ad client's unit and test-device ids, the game-services
// identifiers and the host application's contract. These are the only place the values
// live; code names them through these constants.
#include <array>
#include <string_view>

namespace buildconfig {

// Rewarded-video ad units, one per store platform.
inline constexpr std::string_view kAndroidAdUnitId = "ca-app-pub-5412763980176205/3097164258";
inline constexpr std::string_view kIosAdUnitId = "ca-app-pub-5412763980176205/8810472639";
// The two devices that always get test videos.
inline constexpr std::array<std::string_view, 2> kAdTestDevices{
    "7F3A1C9E5B2D4F6081A3C5E7092B4D6F",
    "2C4E6A8B0D1F3E5A7C9B1D3F5E7A9C0B",
};

// Leaderboards: the same identifiers on every platform.
inline constexpr std::string_view kJobsLeaderboardId = "CgkI7pTq9cQWEAIQEQ";
inline constexpr std::string_view kDistanceLeaderboardId = "CgkI7pTq9cQWEAIQEg";

// Achievements: the identifier used outside Android and the one the Android services issued.
struct AchievementIds {
    std::string_view name;
    std::string_view android;
};
inline constexpr std::array<AchievementIds, 16> kAchievements{{
    {"ontheroad", "CgkI7pTq9cQWEAIQAQ"},
    {"enthusiastic", "CgkI7pTq9cQWEAIQAg"},
    {"workaholic", "CgkI7pTq9cQWEAIQAw"},
    {"newbiedriver", "CgkI7pTq9cQWEAIQBA"},
    {"traveler2", "CgkI7pTq9cQWEAIQBQ"},
    {"kingoftheroads", "CgkI7pTq9cQWEAIQBg"},
    {"beginner", "CgkI7pTq9cQWEAIQBw"},
    {"trucker2", "CgkI7pTq9cQWEAIQCA"},
    {"expert", "CgkI7pTq9cQWEAIQCQ"},
    {"businessman", "CgkI7pTq9cQWEAIQCg"},
    {"wealthy", "CgkI7pTq9cQWEAIQCw"},
    {"carelessdriver", "CgkI7pTq9cQWEAIQDA"},
    {"recklessdriver", "CgkI7pTq9cQWEAIQDQ"},
    {"clumsydriver", "CgkI7pTq9cQWEAIQDg"},
    {"truckstacker", "CgkI7pTq9cQWEAIQDw"},
    {"trailerstacker", "CgkI7pTq9cQWEAIQEA"},
}};

// The identifier to report an achievement under: the Android one on Android, the name
// elsewhere. An unknown name comes back unchanged, so the services refuse it by name.
constexpr std::string_view AchievementId(std::string_view name, bool onAndroid) {
    if (!onAndroid) return name;
    for (const auto& a : kAchievements)
        if (a.name == name) return a.android;
    return name;
}

// Methods of the host application's current activity that the game may call.
inline constexpr std::string_view kHostVideo = "GameVideo";
inline constexpr std::string_view kHostInterstitial = "ChaPing";
inline constexpr std::string_view kHostPanelAdvert = "OnPanelCha";
inline constexpr std::string_view kHostCustomerService = "KeFu";
inline constexpr std::string_view kHostPrivacyPolicy = "YinSi";
inline constexpr std::string_view kHostAccountCancellation = "Zhuxiao";
inline constexpr std::string_view kHostMoreContent = "More";
inline constexpr std::array<std::string_view, 7> kHostMethods{
    kHostVideo, kHostInterstitial, kHostPanelAdvert, kHostCustomerService,
    kHostPrivacyPolicy, kHostAccountCancellation, kHostMoreContent,
};

// The scene object the host sends its reports to, and the report of a watched video.
inline constexpr std::string_view kHostReceiverObject = "AndroidObj";
inline constexpr std::string_view kHostVideoWatched = "GameVideoCallBack";

}  // namespace buildconfig
