// The menu scene in the window: a Chinese name typed through the input method (composition
// events first, then the committed text) reaches the profile header; the preview shows the
// driven truck in its paint; the leaderboard draws its rows with the player's own marked.
// With LONGHAUL_TEST_PICTURES set to a folder the pictures are kept there.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/app/scene_manager.h"
#include "engine/core/scene.h"
#include "engine/input/input_state.h"
#include "engine/settings/settings.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/game_view/input_bridge.h"
#include "frontend/platform/input_events.h"
#include "game/cockpit/scene_paths.h"
#include "game/menus/welcome_init.h"
#include "game/persistence/prefs.h"
#include "packages/buildconfig/build_settings.h"
#include "packages/gameservices/game_services.h"
#include "tests/frontend/game_view/game_window_fixture.h"

namespace {

using namespace engine;
using frontend::Picture;

// Tests run the whole menu scene and look at it both ways: through scene objects and through
// pixels read from the drawn picture. Text goes in as SDL events, pointer presses go straight to
// the bridge, and nothing takes effect until frames() steps the runtime.
class MenuWindow : public gl_test::GameWindowTest {
protected:
    // A skip or fatal failure inside a called function only returns from that function, so both
    // are checked here; otherwise the setup would carry on without a window.
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(showGame());
        Settings::SetFloat("devicerating.override", 14);
    }
    // Call before open(), since the scene meets these settings as it loads. The first test leaves
    // this out and gets the quality notice; the tests that use it click the menu's buttons
    // straight away.
    static void returningPlayer() {
        Settings::SetInt("width", 1280);
        Settings::SetInt("height", 720);
        Settings::SetInt("IsQualitySet", 1);
        Settings::SetInt("IsQualitySet1", 1);
    }
    // The load returns an error text, empty on success. The three frames let the new scene run
    // before a test looks for its objects.
    void open() {
        ASSERT_EQ(testing_support::LoadContentScene("Welcome"), "");
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            bridge.update(1.0f / 60);  // as the window does before each frame
            rt.StepFrames(1, 1.0f / 60);
        }
    }

    // Through SDL's own queue and the window's translation, as a real input method's events come.
    void sdl(const SDL_Event& e) {
        // SDL_PushEvent takes a non-const pointer and copies the event into its queue, so a local
        // copy is enough. It returns 1 when queued and 0 when an event filter drops it, hence the
        // exact comparison.
        SDL_Event copy = e;
        ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
        SDL_Event got;
        std::vector<frontend::InputEvent> out;
        while (SDL_PollEvent(&got)) translator.translate(got, width(), height(), 1, out);
        // The queue is drained first, so anything else waiting in it is translated too, and the
        // results are applied in the order they arrived.
        for (const auto& ev : out) bridge.apply(ev, mapping());
    }
    // The event starts zeroed and at most size - 1 bytes are copied, so the text stays terminated
    // even when it is cut. The start position is the byte length, 3 for "lao", which puts the
    // caret after the typed letters.
    void compose(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTEDITING;
        std::strncpy(e.edit.text, utf8, sizeof(e.edit.text) - 1);
        e.edit.start = static_cast<Sint32>(std::strlen(utf8));
        sdl(e);
    }
    void commit(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
        sdl(e);
    }
    // Presses the centre of the widget, converted from screen to window coordinates. The press and
    // the release fall in different frames so that the UI sees both, and two more frames let the
    // result show. The widget must exist and have a RectTransform; neither is checked.
    void click(GameObject* widget) {
        Rect r = static_cast<RectTransform*>(widget->transform())->screenRect();
        Vector2 at = mapping().toWindow({r.x + r.width / 2, r.y + r.height / 2});
        bridge.apply(frontend::PointerEvent{frontend::PointerPhase::Began, 0, at.x, at.y}, mapping());
        frames(1);
        bridge.apply(frontend::PointerEvent{frontend::PointerPhase::Ended, 0, at.x, at.y}, mapping());
        frames(2);
    }
    // Pixels of the picture inside the rectangle of the widget at path that pass the test.
    template <class Test>
    int pixelsIn(const Picture& p, const std::string& path, Test test) const {
        // A missing widget gives -1, which fails the "greater than" checks instead of looking like
        // an empty area.
        GameObject* g = game::SceneObject(path);
        return g ? count(p, g, test) : -1;
    }
    static std::string textAt(const std::string& path) {
        auto* t = game::SceneComponent<Text>(path);
        return t ? t->text : "";
    }
    static bool white(const std::uint8_t* px) { return px[0] > 200 && px[1] > 200 && px[2] > 200; }

    // Both keep state between events, such as held pointers, so one pair serves the whole test.
    frontend::InputTranslator translator;
    frontend::InputBridge bridge;
};

TEST_F(MenuWindow, AChineseNameTypedThroughTheInputMethodShowsWhileComposingAndReachesTheHeader) {
    open();  // a first start: the quality notice over the name entry
    ASSERT_NE(Scene::Find("UI/EnterName"), nullptr);
    click(game::SceneObject("UI/Quality/Bg/Ok"));
    EXPECT_EQ(Scene::Find("UI/Quality"), nullptr);
    auto* field = game::SceneComponent<InputField>("UI/EnterName/Bg/InputField");
    ASSERT_NE(field, nullptr);
    click(field->gameObject());
    ASSERT_TRUE(field->isFocused());
    // Taken after the field has focus, so that changes caused by focusing are not counted as drawn
    // pinyin below.
    const Picture empty = picture();  // the placeholder's hint

    compose("lao");
    frames(1);
    EXPECT_EQ(textAt("UI/EnterName/Bg/InputField/Text"), "<color=#8A93A0FF>lao</color>")
        << "the pinyin shows, greyed, as it is typed";
    // Text being composed is shown but not yet part of the value; only a commit changes text().
    EXPECT_EQ(field->text(), "");
    const Picture composing = picture();
    gl_test::keepPicture("menu-name-composing", composing);
    int changed = 0;
    // Used here just to walk the pixels of the rectangle: the lambda does its own counting in
    // changed, and its false result leaves the returned count unused.
    pixelsIn(composing, "UI/EnterName/Bg/InputField/Text", [&](const std::uint8_t* px) {
        // The byte offset of this pixel in one picture finds the same pixel in the other, which
        // works because both have the same size and layout.
        const std::size_t at = static_cast<std::size_t>(px - composing.rgba.data());
        const std::uint8_t* was = empty.rgba.data() + at;
        // The differences of the three channels are summed before the comparison: 21 on each gives
        // 63 and counts, 20 on each gives 60 and does not.
        changed += std::abs(px[0] - was[0]) + std::abs(px[1] - was[1]) + std::abs(px[2] - was[2]) > 60;
        return false;
    });
    EXPECT_GT(changed, 100) << "the pinyin is drawn in place of the hint";

    // An empty composition withdraws the provisional letters before the commit brings the real
    // character, so the next check sees that character followed only by the new pinyin.
    compose("");
    commit("老");
    frames(1);
    compose("wang");
    frames(1);
    EXPECT_EQ(textAt("UI/EnterName/Bg/InputField/Text"), "老<color=#8A93A0FF>wang</color>");
    compose("");
    commit("王");
    frames(1);
    EXPECT_EQ(field->text(), "老王");

    // Measured before Ok is clicked, so it holds the white pixels of the header without the new
    // name.
    const int before = pixelsIn(picture(), "UI/Header/Profile/Name", white);
    click(game::SceneObject("UI/EnterName/Bg/Ok"));
    EXPECT_EQ(Scene::Find("UI/EnterName"), nullptr);
    EXPECT_EQ(game::Prefs::Player.get(), "老王");
    EXPECT_EQ(textAt("UI/Header/Profile/Name"), "老王");
    const Picture named = picture();
    gl_test::keepPicture("menu-named", named);
    const int after = pixelsIn(named, "UI/Header/Profile/Name", white);
    EXPECT_GT(after, 50) << "the name is drawn in the header";
    EXPECT_NE(after, before) << "and it is the new one";
}

TEST_F(MenuWindow, PlayShowsTheLoadingBarUntilTheDriveIsThere) {
    returningPlayer();
    open();
    click(game::SceneObject("UI/Buttons/Play"));
    // The click has already run three frames, and a quick load may be over by then, so the bar is
    // checked only if its screen is still up.
    if (Scene::Find("UI/LoadScreen")) {
        const Picture loading = picture();
        gl_test::keepPicture("menu-loading", loading);
        EXPECT_GT(pixelsIn(loading, "UI/LoadScreen/Panel/Slider/Fill Area/Fill",
                           [](const std::uint8_t* px) { return px[0] > 200 && px[1] > 150 && px[2] < 80; }),
                  1000)
            << "the yellow bar";
    }
    // Waits at most ten more frames; if the scene has not changed by then, the check below reports
    // it instead of the test hanging.
    for (int i = 0; i < 10 && SceneManager::GetActiveScene()->name() != "Main"; ++i) frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
}

TEST_F(MenuWindow, ThePreviewShowsTheDrivenTruckInItsPaint) {
    struct Case {
        const char* paint;
        int channel;  // the colour channel that stands out
    };
    returningPlayer();
    game::Prefs::CurrentTruck = std::string("Volvo");
    int lastCount = 0;
    for (Case c : {Case{"Blue", 2}, {"Green", 1}}) {
        // Both colours are set before the scene is loaded again, so each pass builds its preview
        // from the new paint.
        game::Prefs::TruckTopColor = std::string(c.paint);
        game::Prefs::TruckBottomColor = std::string(c.paint);
        open();
        frames(30);
        const Picture p = picture();
        gl_test::keepPicture(std::string("menu-preview-") + c.paint, p);
        // The channel must be bright and well clear of the stronger of the other two. For blue,
        // (40, 60, 130) passes because 130 is over both 120 and 60 + 60, while a pale grey (200,
        // 200, 220) fails because 220 is not over 260.
        auto stands = [&](const std::uint8_t* px) {
            int other = 0;
            for (int k = 0; k < 3; ++k)
                if (k != c.channel) other = std::max(other, int(px[k]));
            return px[c.channel] > 120 && px[c.channel] > other + 60;
        };
        const int painted = pixelsIn(p, "UI/Preview", stands);
        EXPECT_GT(painted, 3000) << c.paint << ": the painted cab shows in the preview";
        lastCount = painted;
    }
    EXPECT_GT(lastCount, 0);
}

TEST_F(MenuWindow, TheLeaderboardDrawsItsRowsWithThePlayersOwnMarked) {
    returningPlayer();
    open();
    auto& services = gameservices::GameServices::Instance();
    frames(3);
    ASSERT_TRUE(services.localUser().authenticated) << "the menu signs in when it starts";
    // Reported after sign-in and before the panel opens, so the player has a score when the rows
    // are filled.
    services.ReportScore(4321, std::string(buildconfig::kDistanceLeaderboardId), {});
    frames(2);
    click(game::SceneObject("UI/Buttons/LeaderBoard"));
    frames(5);
    ASSERT_NE(Scene::Find("UI/LeaderBoard"), nullptr);
    const Picture p = picture();
    gl_test::keepPicture("menu-leaderboard", p);
    int rows = 0, marked = 0;
    for (Transform* t : game::SceneObject("UI/LeaderBoard/Users")->transform()->children()) {
        // The child named exactly "User" and inactive children are passed over, so rows counts
        // only entries on show.
        if (t->gameObject()->name() == "User" || !t->gameObject()->activeSelf()) continue;
        ++rows;
        // The player's row is recognised by its text equalling the signed-in name, so the check
        // for exactly one also catches the player being listed twice.
        if (game::ComponentAt<Text>(t->gameObject(), "UserName")->text == services.localUser().userName) ++marked;
    }
    EXPECT_GE(rows, 3);
    EXPECT_EQ(marked, 1);
    EXPECT_GT(pixelsIn(p, "UI/LeaderBoard/Users", white), 2000) << "the names and distances are drawn";
}

}  // namespace
