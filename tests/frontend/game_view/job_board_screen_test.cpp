// The job board in the window: yes at the Berlin depot opens the menu over the stopped
// driving scene with the offer's rows, their Chinese captions and trailer pictures, and
// the selected job's route drawn on the route map.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/time/datetime.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/prefs.h"
#include "tests/frontend/game_view/game_window_fixture.h"

namespace {

using namespace engine;
using frontend::Picture;

class JobBoardInTheWindow : public gl_test::GameWindowTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(showGame());
        Application::setPlatform(RuntimePlatform::Desktop);
        DateTime::setNowProvider([] { return DateTime::Make(2026, 12, 24, 12); });  // the same offer each run
        game::Prefs::FirstRun = false;
        game::Prefs::SetTruckBought("CurtainSide");  // the starter trailer, as a first run marks it
        loadMain();
    }
    void TearDown() override {
        GameWindowTest::TearDown();
        DateTime::setNowProvider(nullptr);
    }
};

bool nearWhite(const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
// The route line's orange.
bool routeOrange(const std::uint8_t* p) { return p[0] > 200 && p[1] > 110 && p[1] < 190 && p[2] < 90; }

TEST_F(JobBoardInTheWindow, YesAtTheBerlinDepotShowsTheOfferWithChineseRowsPicturesAndTheRoute) {
    game::Prefs::CurrentCity = std::string("Berlin");
    game::SetActiveAt(game::SceneObject("UI"), "ShowJobList", true);
    rt.StepFrames(1, 1.0f / 60);
    GameObject* yes = Scene::Find("UI/ShowJobList/Bg/Yes");
    ASSERT_NE(yes, nullptr);
    // The depot binds its handler when the truck drives in; here the test binds it.
    auto* depot = game::SceneComponent<Component>("Map/Cities/Berlin/BerlinRepair/Jobs");
    ASSERT_NE(depot, nullptr);
    yes->GetComponent<Button>()->onClick.AddListener([] {
        if (auto* d = game::SceneObject("Map/Cities/Berlin/BerlinRepair/Jobs")) d->SendMessage("ShowList");
    });
    gl_test::keepPicture("job-prompt", picture());
    yes->GetComponent<Button>()->onClick.Invoke();
    rt.StepFrames(3, 1.0f / 60);
    ASSERT_EQ(Time::timeScale(), 0);
    Picture shown = picture();
    gl_test::keepPicture("job-board", shown);

    GameObject* content = Scene::Find("UI/SettingsPanel/Navigation/Jobs/ScrollView/Viewport/Content");
    ASSERT_NE(content, nullptr);
    ASSERT_GE(content->transform()->childCount(), 3);
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        GameObject* row = content->transform()->Find("Job" + std::to_string(id))->gameObject();
        GameObject* header = row->transform()->Find("Header/Text")->gameObject();
        EXPECT_EQ(header->GetComponent<Text>()->text.rfind("前往 ", 0), 0u);
        EXPECT_GT(count(shown, header, nearWhite), 150) << "the destination's Chinese name is drawn";
        // The trailer's side view: its light body on the card's dark slate.
        GameObject* trailer = row->transform()->Find("Trailer")->gameObject();
        const int light = count(shown, trailer, [](const std::uint8_t* p) { return p[0] > 120 && p[1] > 120 && p[2] > 120; });
        EXPECT_GT(light, 1500) << "the picture of the job's trailer";
    }
    GameObject* map = Scene::Find("UI/SettingsPanel/Navigation/Nav/RawImage");
    ASSERT_NE(map, nullptr);
    EXPECT_GT(count(shown, map, routeOrange), 100) << "the first job's route on the map";
    EXPECT_EQ(Debug::count(LogLevel::Error), 0);
}

}  // namespace
