/*
 * Turns each request of the game into one named call on the host's activity, all of them passing
 * through hostCall. The video is the one request with an answer: ShowVideo stores the reward, and
 * the host's later message to GameVideoCallBack runs it. That works because instance keeps a
 * single receiver in the persistent scene, where the stored reward outlives a scene change.
 */
#include "game/online/ad_manager.h"

#include <exception>
#include <string>

#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "packages/buildconfig/build_settings.h"
#include "packages/hostbridge/host_bridge.h"

namespace game {

AdManager* AdManager::instance() {
    engine::Runtime* rt = engine::Runtime::current();
    // The object's name is the address for the host's messages, so it comes from the build
    // configuration rather than from a scene.
    const std::string name(buildconfig::kHostReceiverObject);
    if (engine::GameObject* g = rt->persistent()->FindInScene(name))
        if (auto* bridge = g->GetComponent<AdManager>()) return bridge;
    engine::GameObject* g = engine::GameObject::Create(name, rt->persistent());
    return g->AddComponent<AdManager>();
}

void AdManager::hostCall(std::string_view method) {
    hostbridge::HostBridge::Instance().CallActivityMethod(std::string(method));
}

void AdManager::ShowVideo(std::function<void()> callback) {
    // Stored before the host is called, so a report that comes back at once already finds the
    // reward.
    actionCallBack = std::move(callback);
    hostCall(buildconfig::kHostVideo);
}

void AdManager::KeFu() {
    engine::Debug::Log("联系客服");
    hostCall(buildconfig::kHostCustomerService);
}

void AdManager::YinSi() {
    engine::Debug::Log("隐私政策");
    hostCall(buildconfig::kHostPrivacyPolicy);
}

void AdManager::Zhuxiao() { hostCall(buildconfig::kHostAccountCancellation); }

void AdManager::More() {
    engine::Debug::Log("更多精彩");
    hostCall(buildconfig::kHostMoreContent);
}

void AdManager::ShowYuanSheng(bool isSheild) {
    hostCall(isSheild ? buildconfig::kHostInterstitial : buildconfig::kHostPanelAdvert);
}

void AdManager::GameVideoCallBack() {
    // A report with no stored reward, such as one before the first ShowVideo, is ignored.
    if (!actionCallBack) return;
    // A reward that breaks must not take the bridge with it: the next video still pays.
    try {
        actionCallBack();
    } catch (const std::exception& e) {
        engine::Debug::LogError("{}: the watched video's reward failed: {}", gameObject()->path(), e.what());
    }
}

void AdManager::ShowYuanShengSelf() { engine::Debug::Log("原生模版调用"); }

// Messages find these methods by their string, so a name here can change only together with its
// sender.
LH_REGISTER_COMPONENT(AdManager, t) {
    t.method("GameVideoCallBack", &AdManager::GameVideoCallBack);
    t.method("InitData", &AdManager::InitData);
    t.method("SelfShow", &AdManager::SelfShow);
    t.method("QuitGame", &AdManager::QuitGame);
    t.method("ShowYuanShengSelf", &AdManager::ShowYuanShengSelf);
    t.method("KeFu", &AdManager::KeFu);
    t.method("YinSi", &AdManager::YinSi);
    t.method("Zhuxiao", &AdManager::Zhuxiao);
    t.method("More", &AdManager::More);
    t.method("ShowYuanSheng", &AdManager::ShowYuanSheng);
}

}  // namespace game
