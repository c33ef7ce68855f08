// A garage visit played on the game's own driving scene: with the money for it the driver
// buys the Volvo, drives it, paints it blue with a roof item, and after a restart of the
// scene the Volvo is there, painted and dressed.
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/cockpit/player_truck.h"
#include "game/cockpit/scene_paths.h"
#include "game/garage/truck_detail.h"
#include "game/garage/truck_list.h"
#include "game/persistence/prefs.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::Prefs;

// Each test drives the menus by the paths of their buttons, so a renamed object in the scene
// content breaks the test at the click that names it.
class GarageVisit : public testing_support::EngineTest {
protected:
    void load() {
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        step(5);
    }
    // Invokes the button's listeners directly, with no pointer event, so a click takes effect at
    // once and the caller adds step() where the scene needs frames to follow. A failed ASSERT
    // returns from this helper, not from the test.
    static void click(const std::string& path) {
        GameObject* g = game::SceneObject(path);
        ASSERT_TRUE(g && g->GetComponent<Button>()) << path;
        g->GetComponent<Button>()->onClick.Invoke();
    }
};

TEST_F(GarageVisit, BuyTheVolvoDriveItPaintItBlueWithARoofItemAndFindItSoAfterARestart) {
    Prefs::FirstRun = false;
    Prefs::SetTruckBought("Renault");
    Prefs::Level = 8;
    // 125000 + 1000 + 2500 = 128500. The Volvo takes 125000 and leaves 3500, which the paints and
    // the roof item then use up to exactly 0. These whole amounts are exact in a float, so the
    // checks can compare with EXPECT_EQ.
    Prefs::Money = 125000.0f + 1000 + 2500;  // the Volvo, both paints and roof item 1
    load();
    game::SetActiveAt(game::SceneObject("UI"), "SettingsPanel", true);
    step(2);
    click("UI/SettingsPanel/Header/Garage");
    step(2);

    click("UI/SettingsPanel/Garage/Garage/ScrollView/Viewport/Content/Volvo");
    click("UI/SettingsPanel/Garage/Garage/Detail/Panel/BuyButton");
    click("UI/SettingsPanel/Garage/Buy/Sure/Yes");
    ASSERT_TRUE(Prefs::GetTruckBought("Volvo"));
    EXPECT_EQ(Prefs::Money.get(), 3500.0f);
    click("UI/SettingsPanel/Garage/Garage/Detail/Panel/DriveButton");
    step(2);
    ASSERT_TRUE(game::SceneObject("Truck/Volvo"));

    click("UI/SettingsPanel/Garage/Tabs/Customise");
    auto* page = game::SceneComponent<game::TruckDetail>("UI/SettingsPanel/Garage/TruckDetail");
    ASSERT_TRUE(page && page->gameObject()->activeSelf());
    click("UI/SettingsPanel/Garage/TruckDetail/Colors/Body/Blue");
    click("UI/SettingsPanel/Garage/TruckDetail/Colors/Head/Blue");
    click("UI/SettingsPanel/Garage/TruckDetail/Options/Top/1");
    // The page adds up the picked items before anything is paid; the money goes down after Apply
    // and the Yes that follows it.
    EXPECT_EQ(page->total, 3500.0f);
    click("UI/SettingsPanel/Garage/TruckDetail/Apply");
    click("UI/SettingsPanel/Garage/TruckDetail/Sure/Bg/Yes");
    EXPECT_EQ(Prefs::Money.get(), 0.0f);
    step(2);

    load();  // the scene starts again from the save
    // Looked up afresh, because pointers taken before the second load, such as page, belong to the
    // scene that was replaced.
    GameObject* volvo = game::SceneObject("Truck/Volvo");
    ASSERT_TRUE(volvo);
    EXPECT_EQ(game::PlayerTruck()->gameObject(), volvo);
    auto* blue = Resources::Load<Texture>("Truck/Colors/Blue");
    ASSERT_TRUE(blue);
    // Body and head are painted by separate picks, so both are checked. The textures are compared
    // by address, which relies on Resources::Load giving the same object for the same path.
    for (const char* part : {"Chassis/Body", "Chassis/Head"}) {
        auto* r = game::ComponentAt<Renderer>(volvo, part);
        ASSERT_TRUE(r && r->sharedMaterial()) << part;
        EXPECT_EQ(r->sharedMaterial()->GetTexture("_DetailAlbedoMap"), blue) << part;
    }
    GameObject* roof = game::ChildAt(volvo, "Chassis/Head/Upgrade/Top");
    ASSERT_TRUE(roof);
    EXPECT_EQ(roof->transform()->childCount(), 1);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
