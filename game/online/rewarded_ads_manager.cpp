/*
 * Keeps one rewarded video loaded and pays for it according to type, which names what the player
 * asked for. Start requests a video, ShowAd plays it, RewardUser pays, and closing it requests the
 * next. When no video is available, the watch button belonging to type is relabelled and disabled.
 * Each of these operations runs inside guarded or leads into it, so failures end up in the log.
 */
#include "game/online/rewarded_ads_manager.h"

#include <exception>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/scene_calls.h"
#include "game/cockpit/scene_paths.h"
#include "game/services/repair_and_gas.h"
#include "game/services/rescue_truck.h"
#include "packages/buildconfig/build_settings.h"

namespace game {

namespace {

// Every operation swallows its failures: a broken video never stops the drive.
template <class F>
void guarded(const char* what, F&& f) {
    // The second catch takes in whatever is not a std::exception, which has no message to log.
    try {
        f();
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("Rewarded video: {} failed: {}", what, e.what());
    } catch (...) {
        engine::Debug::LogWarning("Rewarded video: {} failed", what);
    }
}

// The first station, preferring one the truck can see; free services use no station value.
RepairAndGas* anyStation() {
    // The second search, with true, takes in inactive stations and runs only when the first finds
    // none.
    if (auto* s = engine::Scene::FindObjectOfType<RepairAndGas>()) return s;
    return engine::Scene::FindObjectOfType<RepairAndGas>(true);
}

}  // namespace

// These are defaults; Fields visits both ids, so configured values can replace them.
RewardedAdsManager::RewardedAdsManager()
    : AndroidAdUnitID(buildconfig::kAndroidAdUnitId), IosAdUnitID(buildconfig::kIosAdUnitId) {}

void RewardedAdsManager::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("AndroidAdUnitID", AndroidAdUnitID);
    v("IosAdUnitID", IosAdUnitID);
    v("type", type);
}

void RewardedAdsManager::Start() { RequestRewardedVideo(); }

// Four kinds share the one button of the repair and gas window. An unknown kind gets empty paths,
// which disableWatchButton checks for.
RewardedAdsManager::WatchButton RewardedAdsManager::WatchButtonOf(const std::string& kind) {
    if (kind == "Rescue") return {"UI/RescueMenu/Window/Video/Text", "UI/RescueMenu/Window/Video"};
    if (kind == "Repair" || kind == "Gas" || kind == "GasService" || kind == "RepairService")
        return {"UI/RepairGas/Bg/Watch/Text", "UI/RepairGas/Bg/Watch"};
    if (kind == "GetJob")
        return {"UI/SettingsPanel/Navigation/Jobs/Warn/NotOk/Ad/Text", "UI/SettingsPanel/Navigation/Jobs/Warn/NotOk/Ad"};
    if (kind == "Double") return {"JobDone/Panel/Double/Text", "JobDone/Panel/Double"};
    return {"", ""};
}

void RewardedAdsManager::RequestRewardedVideo() {
    guarded("loading a video", [this] {
        rewardBasedVideo = &ads::RewardBasedVideoAd::Instance();
        std::string unit;
        switch (engine::Application::platform()) {
            case engine::RuntimePlatform::Android: unit = AndroidAdUnitID; break;
            case engine::RuntimePlatform::IPhonePlayer: unit = IosAdUnitID; break;
            default: break;
        }
        ads::AdRequest::Builder request;
        for (auto device : buildconfig::kAdTestDevices) request.AddTestDevice(std::string(device));
        // OnClosed comes back here after each video. Without the flag, the second video would find
        // two reward handlers and pay twice.
        if (!subscribed_) {
            // Once per controller: each watched video pays once. The handlers go with the
            // scene's object, so a later scene's controller is the only one paid.
            subscribed_ = true;
            rewardBasedVideo->OnAdRewarded.Subscribe(
                [this](ads::RewardBasedVideoAd& s, const ads::Reward& r) { RewardUser(s, r); }, gameObject());
            rewardBasedVideo->OnAdClosed.Subscribe(
                [this](ads::RewardBasedVideoAd& s, const ads::AdClosedEventArgs& a) { OnClosed(s, a); }, gameObject());
            rewardBasedVideo->OnAdFailedToLoad.Subscribe(
                [this](ads::RewardBasedVideoAd& s, const ads::AdFailedToLoadEventArgs& a) { OnAdFailedToLoad(s, a); },
                gameObject());
        }
        // Loading comes after subscribing, so a load that fails at once still reaches
        // OnAdFailedToLoad.
        rewardBasedVideo->LoadAd(request.Build(), unit);
    });
}

void RewardedAdsManager::ShowAd() {
    guarded("showing a video", [this] {
        // Covers a ShowAd that comes before any request has set the pointer. The ad object is a
        // shared instance and is not owned here.
        if (!rewardBasedVideo) rewardBasedVideo = &ads::RewardBasedVideoAd::Instance();
        if (rewardBasedVideo->IsLoaded()) rewardBasedVideo->Show();
        else disableWatchButton("Ad not loaded");
    });
}

void RewardedAdsManager::RewardUser(ads::RewardBasedVideoAd&, const ads::Reward&) {
    // Copied first, so a payment that changes type on its way still finishes as the kind it began
    // with.
    const std::string kind = type;
    guarded("paying the reward", [this, &kind] { pay(kind); });
}

// A closed video is used up whether or not it was watched to the end, so the next one is requested
// at once.
void RewardedAdsManager::OnClosed(ads::RewardBasedVideoAd&, const ads::AdClosedEventArgs&) { RequestRewardedVideo(); }

// Only marks the button and does not request again, so a lasting failure cannot turn into an
// endless run of loads.
void RewardedAdsManager::OnAdFailedToLoad(ads::RewardBasedVideoAd&, const ads::AdFailedToLoadEventArgs&) {
    guarded("reporting a failed load", [this] { disableWatchButton("Video Error"); });
}

void RewardedAdsManager::disableWatchButton(const char* caption) {
    WatchButton w = WatchButtonOf(type);
    // Tests the first character of the path; a kind without a watch button stops here.
    if (!*w.text) return;
    if (auto* label = SceneComponent<engine::Text>(w.text)) label->text = caption;
    if (auto* button = SceneComponent<engine::Button>(w.button)) button->interactable = false;
}

// Each target is looked up at the moment of payment, because the menus and stations belong to the
// scene and may be absent. It may throw; RewardUser calls it inside guarded.
void RewardedAdsManager::pay(const std::string& kind) {
    if (kind == "Rescue") {
        if (auto* rescue = SceneComponent<RescueTruck>("UI/RescueMenu")) rescue->Rescue(true);
        else engine::Debug::LogWarning("Rewarded video: no rescue menu at UI/RescueMenu to pay");
    } else if (kind == "Repair" || kind == "Gas") {
        RepairAndGas* station = anyStation();
        if (!station) engine::Debug::LogWarning("Rewarded video: no station in the scene to pay a {}", kind);
        else if (kind == "Repair") station->Repair(true);
        else station->Gas(true);
    } else if (kind == "GasService" || kind == "RepairService") {
        auto* dashboard = engine::Scene::FindObjectOfType<DashboardButtons>();
        if (!dashboard) engine::Debug::LogWarning("Rewarded video: no dashboard to pay a {}", kind);
        else if (kind == "GasService") dashboard->GasService(true, 0);
        else dashboard->RepairService(true, 0);
    } else if (kind == "GetJob") {
        // Component and method are given as strings, here and for "Double", so the compiler does
        // not notice when either is renamed.
        CallMethod(ComponentNamed(SceneObject("UI/SettingsPanel/Navigation"), "JobList"), "GetJobFromAd", false);
    } else if (kind == "Double") {
        CallMethod(ComponentNamed(SceneObject("JobDone"), "JobFunctions"), "DoubleReward");
    } else {
        // A kind that matches no branch pays nothing and leaves only a debug line.
        engine::Debug::LogDebug("Rewarded video watched for '" + kind + "': nothing to pay");
    }
}

LH_REGISTER_COMPONENT(RewardedAdsManager, t) {
    t.method("RequestRewardedVideo", &RewardedAdsManager::RequestRewardedVideo);
    t.method("ShowAd", &RewardedAdsManager::ShowAd);
}

}  // namespace game
