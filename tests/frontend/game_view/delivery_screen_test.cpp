// The delivery's results panel and the company page in the window, on the real driving scene.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/time/datetime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/game_view/game_view.h"
#include "game/cockpit/scene_paths.h"
#include "game/jobs/job_functions.h"
#include "game/persistence/prefs.h"
#include "packages/sky/sky_controller.h"
#include "tests/frontend/gl/gl_test.h"
#include "tests/support/content_scene.h"

namespace {

using namespace engine;
using frontend::Picture;
using game::Prefs;

// All three channels must exceed 200, so coloured areas and the darker blended edges of glyphs are
// not counted.
bool nearWhite(const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

// Loads the Main scene in a 1280 x 720 window and draws it through the runtime, so a test steps
// frames and then reads back what was drawn.
class DeliveryInTheWindow : public gl_test::GlTest {
protected:
    // The constructor runs before SetUp, so the size is in place when GlTest::SetUp begins.
    DeliveryInTheWindow() {
        windowWidth = 1280;
        windowHeight = 720;
    }
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to leave by
        // itself.
        if (IsSkipped()) return;
        view = frontend::GameView::Create();
        ASSERT_TRUE(view);
        Screen::setNativeSize(width(), height(), 96);
        // picture() only reads the back buffer and relies on this callback for the drawing, so
        // step frames before calling it. The callback uses view and must not run after TearDown.
        rt.render = [this] { view->draw(width(), height(), timer); };
        Application::setPlatform(RuntimePlatform::Editor);
        Prefs::FirstRun = false;
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        // Waits for the transition object to go, for at most 600 frames or 10 s of game time, so
        // that it does not cover the picture.
        for (int i = 0; i < 600 && Scene::Find("UI/Transition"); ++i) rt.StepFrames(1, 1.0f / 60);
    }
    void TearDown() override { view.reset(); }

    Picture picture() { return frontend::readBackBuffer(width(), height()); }
    // White glyph pixels inside the rectangles of the non-empty captions under root.
    int captionPixels(const Picture& p, GameObject* root) const {
        const frontend::ScreenMapping m = frontend::GameView::mapping(width(), height());
        int white = 0;
        for (Text* text : root->GetComponentsInChildren<Text>(false)) {
            if (text->text.empty()) continue;
            Rect r = static_cast<RectTransform*>(text->transform())->screenRect();
            // Screen rectangles have y upwards and window pixels y downwards, so yMax gives the
            // top edge: a is the top left corner and b the bottom right.
            Vector2 a = m.toWindow({r.x, r.yMax()}), b = m.toWindow({r.xMax(), r.y});
            // Clamping to the picture keeps the pixel reads in bounds when a caption reaches past
            // the window's edge.
            for (int y = std::max(0, int(a.y)); y < std::min(p.height, int(b.y)); ++y)
                for (int x = std::max(0, int(a.x)); x < std::min(p.width, int(b.x)); ++x) white += nearWhite(p.pixel(x, y));
        }
        return white;
    }

    Runtime rt;
    std::unique_ptr<frontend::GameView> view;
    frontend::FrameTimer timer;
};

TEST_F(DeliveryInTheWindow, ResultsPanelShowsTheBreakdownOverTheSlowedDrive) {
    Prefs::Job::JobID = 2;
    Prefs::Job::To = "Leipzig";
    Prefs::Job::Reward = 1000;
    Prefs::Job::Km = 190;
    auto* sky = Scene::FindObjectOfType<sky::SkyController>();
    ASSERT_NE(sky, nullptr);
    // 26 * 60 + 5 is 1565 minutes, which the panel has to show as 1d 2h 5m. Counting back from the
    // sky's clock keeps this independent of the scene's start time.
    Prefs::Job::Time = sky->time().ticks - (26 * 60 + 5) * 60 * DateTime::TicksPerSecond;  // taken 1d 2h 5m ago
    auto* jf = game::SceneComponent<game::JobFunctions>("UI/JobDone");
    ASSERT_NE(jf, nullptr);
    jf->AutoPark(false);
    rt.StepFrames(60, 1.0f / 60);
    GameObject* panel = Scene::Find("UI/JobDone");
    ASSERT_NE(panel, nullptr);
    Picture shown = picture();
    gl_test::keepPicture("job_done", shown);
    // Counting pixels catches captions that hold the right string but are never drawn; the text
    // checks below cover the strings themselves.
    EXPECT_GT(captionPixels(shown, panel), 800) << "the title, the breakdown and the buttons are drawn";
    // The total is 100 above the reward of 1000 set earlier, so this line has to show more than
    // the bare reward.
    EXPECT_EQ(game::ComponentAt<Text>(panel, "Panel/Content/Total")->text, "€ 1,100");
    EXPECT_EQ(game::ComponentAt<Text>(panel, "Panel/Top/Time/Text")->text, "1d 2h 5m");
}

TEST_F(DeliveryInTheWindow, CompanyPageShowsTheCareer) {
    Prefs::CompetedJobs = 12;
    // A Chinese name makes the page draw glyphs beyond the Latin ones.
    Prefs::Player = "老王";
    GameObject* menu = game::SceneObject("UI/SettingsPanel");
    ASSERT_NE(menu, nullptr);
    // The company page sits under the settings panel, so the parent is activated before the child.
    menu->SetActive(true);
    rt.StepFrames(2, 1.0f / 60);
    GameObject* company = game::ChildAt(menu, "Navigation/Company");
    ASSERT_NE(company, nullptr);
    company->SetActive(true);
    rt.StepFrames(2, 1.0f / 60);
    Picture shown = picture();
    gl_test::keepPicture("company", shown);
    EXPECT_EQ(game::ComponentAt<Text>(company, "Content/Vals/JobsVal")->text, "12");
    EXPECT_GT(captionPixels(shown, company), 600) << "the name, the labels and the figures are drawn";
}

}  // namespace
