// The delivery's results panel and the company page in the window, on the real driving scene.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/time/datetime.h"
#include "engine/ui/text.h"
#include "game/cockpit/scene_paths.h"
#include "game/jobs/job_functions.h"
#include "game/persistence/prefs.h"
#include "packages/sky/sky_controller.h"
#include "tests/frontend/game_view/game_window_fixture.h"

namespace {

using namespace engine;
using frontend::Picture;
using game::Prefs;

bool nearWhite(const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

class DeliveryInTheWindow : public gl_test::GameWindowTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(showGame());
        Application::setPlatform(RuntimePlatform::Editor);
        Prefs::FirstRun = false;
        loadMain();
    }

    // White glyph pixels inside the rectangles of the non-empty captions under root.
    int captionPixels(const Picture& p, GameObject* root) const {
        int white = 0;
        for (Text* text : root->GetComponentsInChildren<Text>(false))
            if (!text->text.empty()) white += count(p, text->gameObject(), nearWhite);
        return white;
    }
};

TEST_F(DeliveryInTheWindow, ResultsPanelShowsTheBreakdownOverTheSlowedDrive) {
    Prefs::Job::JobID = 2;
    Prefs::Job::To = "Leipzig";
    Prefs::Job::Reward = 1000;
    Prefs::Job::Km = 190;
    auto* sky = Scene::FindObjectOfType<sky::SkyController>();
    ASSERT_NE(sky, nullptr);
    Prefs::Job::Time = sky->time().ticks - (26 * 60 + 5) * 60 * DateTime::TicksPerSecond;  // taken 1d 2h 5m ago
    auto* jf = game::SceneComponent<game::JobFunctions>("UI/JobDone");
    ASSERT_NE(jf, nullptr);
    jf->AutoPark(false);
    rt.StepFrames(60, 1.0f / 60);
    GameObject* panel = Scene::Find("UI/JobDone");
    ASSERT_NE(panel, nullptr);
    Picture shown = picture();
    gl_test::keepPicture("job_done", shown);
    EXPECT_GT(captionPixels(shown, panel), 800) << "the title, the breakdown and the buttons are drawn";
    EXPECT_EQ(game::ComponentAt<Text>(panel, "Panel/Content/Total")->text, "€ 1,100");
    EXPECT_EQ(game::ComponentAt<Text>(panel, "Panel/Top/Time/Text")->text, "1d 2h 5m");
}

TEST_F(DeliveryInTheWindow, CompanyPageShowsTheCareer) {
    Prefs::CompetedJobs = 12;
    Prefs::Player = "老王";
    GameObject* menu = game::SceneObject("UI/SettingsPanel");
    ASSERT_NE(menu, nullptr);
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
