#pragma once
// The menu scene of the game's content, loaded into a fresh engine with an in-memory save:
// its controller, its buttons by action and the texts it shows.
#include <string>

#include "engine/app/scene_manager.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/settings/settings.h"
#include "engine/ui/text.h"
#include "game/cockpit/scene_paths.h"
#include "game/menus/welcome_buttons.h"
#include "game/menus/welcome_init.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace menus_test {

class WelcomeScene : public testing_support::EngineTest {
protected:
    WelcomeScene() { engine::Screen::setNativeSize(1280, 720, 96); }

    // A returning player's save: the menu's first start is behind them.
    static void returningPlayer() {
        engine::Settings::SetInt("width", 1280);
        engine::Settings::SetInt("height", 720);
        engine::Settings::SetInt("IsQualitySet", 1);
        engine::Settings::SetInt("IsQualitySet1", 1);
    }
    static void deviceScore(float score) { engine::Settings::SetFloat("devicerating.override", score); }

    void open() {
        ASSERT_EQ(testing_support::LoadContentScene("Welcome"), "");
        step(2);
    }
    static game::WelcomeInit* menu() { return game::SceneComponent<game::WelcomeInit>("Bg/RenderCam"); }
    static engine::GameObject* at(const std::string& path) { return game::SceneObject(path); }
    static std::string textAt(const std::string& path) {
        auto* t = game::SceneComponent<engine::Text>(path);
        return t ? t->text : "<no text at " + path + ">";
    }
    static bool shown(const std::string& path) {
        engine::GameObject* g = at(path);
        return g && g->activeInHierarchy();
    }
    // The WelcomeButtons of that action, wherever it sits in the menu.
    static game::WelcomeButtons* button(const std::string& action) {
        for (auto* b : engine::Scene::FindObjectsOfType<game::WelcomeButtons>(true))
            if (b->Button == action) return b;
        return nullptr;
    }
    static std::string sceneName() { return engine::SceneManager::GetActiveScene()->name(); }
};

}  // namespace menus_test
