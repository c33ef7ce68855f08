// The start-up splash, on the game's own "Startup" scene.
#include <gtest/gtest.h>

#include "engine/app/scene_manager.h"
#include "engine/content/content_scenes.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/world/load_mgr.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;

// Each test installs the content scenes as the source itself, because loading by build index needs
// one: 0 is the splash, 1 the menu.
class Splash : public testing_support::EngineTest {};

TEST_F(Splash, FadesTheFirstPanelThenTheSecondThenLoadsTheNextScene) {
    std::string error;
    auto scenes = ContentScenes::Open(error);
    ASSERT_TRUE(scenes) << error;
    SceneManager::setSource(scenes);
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "Startup");
    auto* mgr = Scene::FindObjectOfType<game::LoadMgr>();
    ASSERT_NE(mgr, nullptr);
    // These point into the splash scene and are not used after the last step, when that scene has
    // been replaced.
    CanvasGroup* first = mgr->load01.get();
    CanvasGroup* second = mgr->load02.get();

    // The checks fall at 0.24 s, 0.54 s and 1.14 s. In turn they catch the first panel half faded
    // with the second untouched, the second fading once the first is gone, and the next scene
    // loaded.
    step(12, 0.02f);  // the first waits
    EXPECT_LT(first->alpha, 1.0f);
    EXPECT_GT(first->alpha, 0.0f);
    EXPECT_FLOAT_EQ(second->alpha, 1.0f);
    step(15, 0.02f);
    EXPECT_LE(first->alpha, 0.0f);
    EXPECT_LT(second->alpha, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Startup");
    step(30, 0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Welcome");
    EXPECT_EQ(errors(), 0);
}

TEST_F(Splash, TheMenusPlayButtonLoadsTheDrivingScene) {
    std::string error;
    auto scenes = ContentScenes::Open(error);
    SceneManager::setSource(scenes);
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    GameObject* play = Scene::Find("UI/Buttons/Play");
    ASSERT_NE(play, nullptr);
    // Runs the button's handlers directly, so the test needs neither a pointer position nor a
    // laid-out screen.
    play->GetComponent<Button>()->onClick.Invoke();
    step(6);  // the asynchronous load behind the loading bar
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
    EXPECT_EQ(errors(), 0);
}

}  // namespace
