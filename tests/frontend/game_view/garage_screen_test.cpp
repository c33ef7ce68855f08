// The garage in the window: the dealership's truck cards with their pictures, and the
// customisation stage showing the driven truck in its new paint with a roof item.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "frontend/game_view/game_view.h"
#include "game/cockpit/scene_paths.h"
#include "game/garage/truck_detail.h"
#include "game/garage/truck_list.h"
#include "game/persistence/prefs.h"
#include "tests/frontend/gl/gl_test.h"
#include "tests/support/content_scene.h"

namespace {

using namespace engine;
using frontend::Picture;

// Loads the driving scene with two trucks already bought, opens the garage through its menu tab
// and judges the result by counting matching pixels inside widget rectangles of the window.
// Stepping the runtime makes its render callback draw the view into the back buffer; a test then
// reads that buffer and passes the copy to the counting helper. So after a change to the UI,
// frames have to be stepped and a new picture taken before pixels are counted.
class GarageInTheWindow : public gl_test::GlTest {
protected:
    GarageInTheWindow() {
        windowWidth = 1280;
        windowHeight = 720;
    }
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base setup doesn't leave this function by itself, so it returns here
        // before touching the view.
        if (IsSkipped()) return;
        view = frontend::GameView::Create();
        ASSERT_TRUE(view);
        Screen::setNativeSize(width(), height(), 96);
        rt.render = [this] { view->draw(width(), height(), timer); };
        Application::setPlatform(RuntimePlatform::Desktop);
        // The preferences are set before the scene loads, so its first frames already run with
        // them.
        game::Prefs::FirstRun = false;
        game::Prefs::Level = 9;
        game::Prefs::SetTruckBought("Renault");
        game::Prefs::SetTruckBought("Volvo");
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        // Waits out the fade-in for at most 600 frames, ten seconds of game time, and stops as
        // soon as the overlay can't be found.
        for (int i = 0; i < 600 && Scene::Find("UI/Transition"); ++i) rt.StepFrames(1, 1.0f / 60);
    }
    // No frame may be stepped after this, because the render callback dereferences the view. After
    // a skipped setup the pointer is empty and the reset does nothing.
    void TearDown() override { view.reset(); }

    void openGarage() {
        game::SetActiveAt(game::SceneObject("UI"), "SettingsPanel", true);
        rt.StepFrames(2, 1.0f / 60);
        // The player presses the menu's Garage tab.
        game::SceneObject("UI/SettingsPanel/Header/Garage")->GetComponent<Button>()->onClick.Invoke();
        rt.StepFrames(3, 1.0f / 60);
    }
    // Reads back what the last stepped frame drew; it draws nothing itself.
    Picture picture() { return frontend::readBackBuffer(width(), height()); }
    // Left, top, right, bottom in window pixels. Screen y grows upwards and window rows grow
    // downwards, so the rectangle's yMax gives the top: at one-to-one scale in a 720-row window, y
    // from 100 to 150 becomes rows 570 to 620.
    std::array<int, 4> windowRect(GameObject* widget) const {
        Rect r = static_cast<RectTransform*>(widget->transform())->screenRect();
        auto m = frontend::GameView::mapping(width(), height());
        Vector2 a = m.toWindow({r.x, r.yMax()}), b = m.toWindow({r.xMax(), r.y});
        return {int(a.x), int(a.y), int(b.x), int(b.y)};
    }
    template <class Test>
    int count(const Picture& p, GameObject* widget, Test test) const {
        auto [l, t, r, b] = windowRect(widget);
        int n = 0;
        // Clamped to the picture, so a widget partly outside counts only its visible part and one
        // wholly outside gives 0.
        for (int y = std::max(0, t); y < std::min(p.height, b); ++y)
            for (int x = std::max(0, l); x < std::min(p.width, r); ++x) n += test(p.pixel(x, y));
        return n;
    }

    Runtime rt;
    std::unique_ptr<frontend::GameView> view;
    frontend::FrameTimer timer;
};

// A channel sum above 420 means a mean above 140: grey 140 fails, grey 141 passes.
bool bright(const std::uint8_t* p) { return p[0] + p[1] + p[2] > 420; }
// Blue has to lead the other channels, so white and grey fail however bright they are: (60, 90,
// 120) passes, (90, 90, 120) fails because 120 is not above 90 + 40.
bool blue(const std::uint8_t* p) { return p[2] > 110 && p[2] > p[0] + 40 && p[2] > p[1] + 20; }

TEST_F(GarageInTheWindow, TheDealershipShowsTheTruckCardsWithTheirPictures) {
    openGarage();
    Picture shown = picture();
    gl_test::keepPicture("garage-dealership", shown);
    GameObject* cards = Scene::Find("UI/SettingsPanel/Garage/Garage/ScrollView/Viewport/Content");
    ASSERT_TRUE(cards);
    ASSERT_EQ(cards->transform()->childCount(), 7);
    for (const char* truck : {"Renault", "Daf", "Volvo"}) {
        SCOPED_TRACE(truck);
        GameObject* picture = game::ChildAt(cards, std::string(truck) + "/Truck");
        ASSERT_TRUE(picture);
        EXPECT_GT(count(shown, picture, bright), 800) << "the truck's picture is drawn on its card";
    }
    // A card's click shows the truck's detail view over the grid.
    game::ChildAt(cards, "Daf")->GetComponent<Button>()->onClick.Invoke();
    // The earlier picture still holds the grid, so the detail view needs frames of its own and a
    // second read-back.
    rt.StepFrames(2, 1.0f / 60);
    Picture detail = picture();
    gl_test::keepPicture("garage-detail", detail);
    GameObject* image = Scene::Find("UI/SettingsPanel/Garage/Garage/Detail/Panel/Image");
    ASSERT_TRUE(image && image->activeInHierarchy());
    EXPECT_GT(count(detail, image, bright), 1500) << "the Daf's picture in the detail view";

    // The trailers' tab: one column of cards with their Chinese names.
    game::SceneObject("UI/SettingsPanel/Garage/Tabs/TrailersTab")->GetComponent<Button>()->onClick.Invoke();
    rt.StepFrames(2, 1.0f / 60);
    Picture trailers = picture();
    gl_test::keepPicture("garage-trailers", trailers);
    GameObject* name = Scene::Find("UI/SettingsPanel/Garage/Trailers/ScrollView/Viewport/Content/CurtainSide/Header/Text");
    ASSERT_TRUE(name && name->activeInHierarchy());
    EXPECT_GT(count(trailers, name, bright), 150) << "the trailer's Chinese name";
    EXPECT_EQ(Debug::count(LogLevel::Error), 0);
}

TEST_F(GarageInTheWindow, TheStageShowsTheDrivenTruckRepaintedBlue) {
    openGarage();
    auto* list = game::SceneComponent<game::TruckList>("UI/SettingsPanel/Garage/Garage");
    ASSERT_TRUE(list);
    list->Drive("Volvo");
    rt.StepFrames(2, 1.0f / 60);
    auto* detail = game::SceneComponent<game::TruckDetail>("UI/SettingsPanel/Garage/TruckDetail");
    ASSERT_TRUE(detail);
    // The grid page is switched off directly and the stage's methods are called on the component,
    // so no button is involved in the repaint.
    game::SetActiveAt(game::SceneObject("UI/SettingsPanel/Garage"), "Garage", false);
    detail->SetTruck();
    detail->ChangeColor("Blue");
    detail->ChangeHeadColor("Blue");
    detail->InstiateTop(1);
    rt.StepFrames(3, 1.0f / 60);
    Picture shown = picture();
    gl_test::keepPicture("garage-stage", shown);
    GameObject* preview = Scene::Find("UI/SettingsPanel/Garage/TruckDetail/Preview");
    ASSERT_TRUE(preview);
    EXPECT_GT(count(shown, preview, blue), 3000) << "the blue truck on the stage";
    EXPECT_EQ(Debug::count(LogLevel::Error), 0);
}

}  // namespace
