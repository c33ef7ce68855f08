// The in-game menu in the window: a click on the pause button of the driving scene opens
// it over the stopped game, with the Chinese captions of its tabs and controls drawn; its
// tabs switch pages and its resume button goes back to driving.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/input/input_state.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/persistence/prefs.h"
#include "tests/frontend/game_view/game_window_fixture.h"

namespace {

using namespace engine;
using frontend::Picture;

constexpr int finger = 4;

bool nearWhite(const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

class MenuInTheWindow : public gl_test::GameWindowTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(showGame());

        Application::setPlatform(RuntimePlatform::Editor);  // no engine-start intro hiding the button
        game::Prefs::FirstRun = false;                      // no greeting over the dashboard
        ASSERT_NO_FATAL_FAILURE(loadMain());
        ASSERT_EQ(Scene::Find("UI/Transition"), nullptr);
    }

    void click(GameObject* widget) {
        Rect r = static_cast<RectTransform*>(widget->transform())->screenRect();
        InputState::current().beginTouch(finger, {r.x + r.width / 2, r.y + r.height / 2});
        rt.StepFrames(1, 1.0f / 60);
        InputState::current().endTouch(finger);
        rt.StepFrames(2, 1.0f / 60);
    }
    // White glyph pixels inside the rectangles of the visible captions under root.
    int captionPixels(const Picture& p, GameObject* root) const {
        int white = 0;
        for (Text* text : root->GetComponentsInChildren<Text>(false))
            if (!text->text.empty()) white += count(p, text->gameObject(), nearWhite);
        return white;
    }
};

TEST_F(MenuInTheWindow, ThePauseButtonOpensTheMenuOverTheStoppedGame) {
    GameObject* pause = Scene::Find("UI/Pause");
    ASSERT_NE(pause, nullptr);
    ASSERT_EQ(Scene::Find("UI/SettingsPanel"), nullptr) << "the menu is closed while driving";
    Picture driving = picture();

    click(pause);
    GameObject* menu = Scene::Find("UI/SettingsPanel");
    ASSERT_NE(menu, nullptr) << "the click on the pause button opened the menu";
    EXPECT_EQ(Time::timeScale(), 0) << "the game stands still behind the menu";
    rt.StepFrames(1, 1.0f / 60);
    Picture shown = picture();
    gl_test::keepPicture("menu", shown);

    EXPECT_GT(captionPixels(shown, menu), 500) << "the Chinese captions of the tabs and controls";
    // The menu covers the driving picture: most sampled pixels changed.
    int changed = 0, samples = 0;
    for (int y = 100; y < 620; y += 10)
        for (int x = 100; x < 1180; x += 10, ++samples) {
            const std::uint8_t *a = driving.pixel(x, y), *b = shown.pixel(x, y);
            changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
        }
    EXPECT_GT(changed, samples / 2);

    // The Settings tab shows its page with the captions of its controls.
    click(Scene::Find("UI/SettingsPanel/Header/Settings"));
    GameObject* settings = Scene::Find("UI/SettingsPanel/Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Scene::Find("UI/SettingsPanel/Navigation"), nullptr);
    rt.StepFrames(1, 1.0f / 60);
    Picture settingsPage = picture();
    gl_test::keepPicture("menu-settings", settingsPage);
    EXPECT_GT(captionPixels(settingsPage, settings), 500);

    // Back to driving: the menu is gone and the game clock runs again.
    click(Scene::Find("UI/SettingsPanel/Header/Resume"));
    EXPECT_EQ(Scene::Find("UI/SettingsPanel"), nullptr);
    rt.StepFrames(5, 1.0f / 60);
    EXPECT_GT(Time::timeScale(), 0);
    EXPECT_EQ(Debug::count(LogLevel::Error), 0);
}

}  // namespace
