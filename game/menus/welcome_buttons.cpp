#include "game/menus/welcome_buttons.h"

#include <algorithm>
#include <cmath>

#include "engine/app/debug.h"
#include "engine/app/scene_manager.h"
#include "engine/core/registry.h"
#include "engine/settings/settings.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/cockpit/scene_paths.h"
#include "game/menus/welcome_init.h"
#include "game/online/ad_manager.h"
#include "game/persistence/keys.h"
#include "game/persistence/prefs.h"
#include "packages/gameservices/game_services.h"
#include "packages/hostbridge/host_bridge.h"

namespace game {

namespace {

constexpr const char* kDefaultName = "玩家";

bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' ' || c == '\t'; });
}

// The typed name: the field's committed text (an unfinished input-method composition is not
// part of it), or the caption under the field when the scene has no field there.
std::string TypedName() {
    if (auto* field = SceneComponent<engine::InputField>("UI/EnterName/Bg/InputField")) return field->text();
    if (auto* text = SceneComponent<engine::Text>("UI/EnterName/Bg/InputField/Text")) return text->text;
    return "";
}

// A service page of the channel, through the channel bridge. A host that cannot open it
// leaves the menu as it was, with a line in the log.
void OpenServicePage(const char* page, void (AdManager::*open)()) {
    try {
        (AdManager::instance()->*open)();
    } catch (const hostbridge::HostCallError& e) {
        engine::Debug::LogWarning("The service page {} is not shown: {}", page, e.what());
    }
}

}  // namespace

float LoadingSliderValue(float progress) { return progress + 0.15f; }

std::string LoadingText(float progress) {
    return "% " + std::to_string(std::min(static_cast<int>(std::trunc(progress * 100)) + 11, 99));
}

void WelcomeButtons::OnClick() {
    if (Button == "Play") {
        SetActiveAt(SceneObject("UI"), "LoadScreen", true);
        hiddenPreview_ = SceneObject("Bg");
        if (engine::GameObject* bg = hiddenPreview_.get()) bg->SetActive(false);
        StartCoroutine(loadAsync("Main"));
    } else if (Button == "EnterName") {
        std::string name = TypedName();
        if (Blank(name)) name = kDefaultName;
        Prefs::Player = name;
        if (auto* header = SceneComponent<engine::Text>("UI/Header/Profile/Name")) header->text = name;
        SetActiveAt(SceneObject("UI"), "EnterName", false);
        if (auto* menu = SceneComponent<WelcomeInit>("Bg/RenderCam")) menu->SetQuality();
    } else if (Button == "LeaderBoard") {
        gameservices::GameServices::Instance().ShowLeaderboardUI();
    } else if (Button == "Achievements") {
        gameservices::GameServices::Instance().ShowAchievementsUI();
    } else if (Button == "KeFu") {
        OpenServicePage("KeFu", &AdManager::KeFu);
    } else if (Button == "YinSi") {
        OpenServicePage("YinSi", &AdManager::YinSi);
    } else if (Button == "Zhuxiao") {
        OpenServicePage("Zhuxiao", &AdManager::Zhuxiao);
    } else if (Button == "NeverVote") {
        engine::Settings::SetInt(Keys::Voted, 1);
        if (engine::GameObject* vote = SceneObject("UI/Vote")) vote->SetActive(false);
    }
}

engine::Routine WelcomeButtons::loadAsync(std::string levelName) {
    auto load = engine::SceneManager::LoadSceneAsync(levelName);
    if (!load) {
        engine::Debug::LogError("The scene {} cannot be loaded", levelName);
        co_return;
    }
    auto* slider = SceneComponent<engine::Slider>("UI/LoadScreen/Panel/Slider");
    auto* text = SceneComponent<engine::Text>("UI/LoadScreen/Panel/Slider/Fill Area/Fill/Text");
    while (!load->isDone()) {
        if (slider) slider->setValue(LoadingSliderValue(load->progress()));
        if (text) text->text = LoadingText(load->progress());
        co_await engine::NextFrame{};
    }
    // Still here: the scene was refused (the reason is logged). Back to the menu rather
    // than a loading bar that never ends.
    engine::Debug::LogError("The scene {} did not load; the menu stays", levelName);
    SetActiveAt(SceneObject("UI"), "LoadScreen", false);
    if (engine::GameObject* bg = hiddenPreview_.get()) bg->SetActive(true);
}

LH_REGISTER_COMPONENT(WelcomeButtons, t) { t.method("OnClick", &WelcomeButtons::OnClick); }

}  // namespace game
