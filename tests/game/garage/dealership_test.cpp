// The dealership on the game's own driving scene: the card grid, buying with the money
// test, swapping the driven truck and the trailers' tab.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/cameras/navigation_camera.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/player_truck.h"
#include "game/cockpit/rcc_dashboard_inputs.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/cockpit/scene_paths.h"
#include "game/garage/truck_list.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"
#include "game/scene/init.h"
#include "game/persistence/keys.h"
#include "packages/gameservices/game_services.h"
#include "packages/vehicle/camera_rig.h"
#include "engine/settings/settings.h"
#include "packages/vehicle/car_controller.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::Prefs;

// Trucks and trailers are shown, bought and driven through the game's own cards and panels, with
// button listeners called directly. SetList builds the cards from the catalogue rows, ShowDetail
// opens one truck, and Buy first asks and then charges when the answer is yes. Drive replaces the
// truck in the scene and hands the new one to the cockpit, the cameras and the gauges. Level,
// money and ownership are stored preferences that decide what is offered, so each test sets them
// before it builds the list or presses a button.
class Dealership : public testing_support::EngineTest {
protected:
    void SetUp() override {
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        step(3);
        list = game::SceneComponent<game::TruckList>("UI/SettingsPanel/Garage/Garage");
        ASSERT_TRUE(list);
        // The parent also holds the trailers' tab and the Buy and Warn panels, which are not part
        // of the truck list itself.
        page = list->transform()->parent()->gameObject();
    }
    GameObject* card(const std::string& name) const {
        return game::ChildAt(list->gameObject(), "ScrollView/Viewport/Content/" + name);
    }
    GameObject* trailerCard(const std::string& name) const {
        return game::ChildAt(page, "Trailers/ScrollView/Viewport/Content/" + name);
    }
    static std::string textOf(const GameObject* root, const std::string& path) {
        auto* t = game::ComponentAt<Text>(root, path);
        return t ? t->text : "<none>";
    }
    static bool shown(const GameObject* root, const std::string& path) {
        GameObject* g = game::ChildAt(root, path);
        return g && g->activeSelf();
    }
    // Runs the button's listeners without any pointer input, so it also works on a button whose
    // panel is closed. An empty path means the root itself, as the trailer cards are buttons as a
    // whole.
    static void click(const GameObject* root, const std::string& path) {
        GameObject* g = path.empty() ? const_cast<GameObject*>(root) : game::ChildAt(root, path);
        ASSERT_TRUE(g && g->GetComponent<Button>()) << path;
        g->GetComponent<Button>()->onClick.Invoke();
    }
    static Vector2 at(const GameObject* g) { return dynamic_cast<RectTransform*>(g->transform())->anchoredPosition(); }
    game::TruckList* list = nullptr;
    GameObject* page = nullptr;
};

TEST_F(Dealership, CardsLieInTwoColumnsAndTrucksAboveTheLevelAreBadgedAndDimmed) {
    // Level 4 lies between the Daf's 3 and the Volvo's 8, so one list shows both a truck within
    // reach and a locked one.
    Prefs::Level = 4;
    list->SetList();
    // Even positions go to x 50 and odd ones to x 520, and each row lies 210 lower: the fifth
    // card, at index 4, is in row 2, at -200 - 2 * 210 = -620.
    const Vector2 expected[] = {{50, -200}, {520, -200}, {50, -410}, {520, -410}, {50, -620}};
    for (std::size_t i = 0; i < 5; ++i) {
        GameObject* c = card(list->Trucks[i].Name);
        ASSERT_TRUE(c) << list->Trucks[i].Name;
        EXPECT_EQ(at(c), expected[i]) << list->Trucks[i].Name;
    }
    auto* content = dynamic_cast<RectTransform*>(game::ChildAt(list->gameObject(), "ScrollView/Viewport/Content")->transform());
    // The scrolled height is rounded up to whole rows, so an odd last truck still gets its row:
    // five trucks would need 3 * 210 + 40 = 670.
    EXPECT_EQ(content->sizeDelta().y, std::ceil(list->Trucks.size() / 2.0f) * 210 + 40);

    EXPECT_TRUE(shown(card("Renault"), "Header/Driving"));
    EXPECT_TRUE(shown(card("Renault"), "Price/Owned"));
    EXPECT_FALSE(shown(card("Daf"), "Lvl")) << "level 3 is reached";
    EXPECT_EQ(textOf(card("Daf"), "Price/Value"), "€ 50,000");
    EXPECT_TRUE(shown(card("Volvo"), "Lvl"));
    EXPECT_EQ(textOf(card("Volvo"), "Lvl/Text"), "Lvl 8");
    EXPECT_EQ(game::ComponentAt<Image>(card("Volvo"), "Truck")->color.a, 150.0f / 255.0f);
    EXPECT_EQ(textOf(card("Volvo"), "HP/Value"), "500 HP");

    // The detail of a locked truck can be opened, but it offers neither buying nor driving.
    list->ShowDetail("Volvo");
    GameObject* detail = game::ChildAt(list->gameObject(), "Detail");
    EXPECT_TRUE(shown(detail, "Panel/Lvl"));
    EXPECT_FALSE(shown(detail, "Panel/BuyButton"));
    EXPECT_FALSE(shown(detail, "Panel/DriveButton"));

    // Trailers: one column; a level too high is dimmed without action, the rest sell.
    EXPECT_EQ(at(trailerCard("Container")), Vector2(25, -290));
    EXPECT_EQ(game::ComponentAt<Image>(trailerCard("Woods"), "Truck")->color.a, 120.0f / 255.0f);
    EXPECT_EQ(textOf(trailerCard("Container"), "Header/Text"), "集装箱拖车");
    EXPECT_EQ(errors(), 0);
}

TEST_F(Dealership, BuyingAsksFirstTakesExactlyThePriceAndTooLittleMoneyChangesNothing) {
    // High enough for the truck bought here, so that money alone decides.
    Prefs::Level = 20;
    list->SetList();
    GameObject* buy = game::ChildAt(page, "Buy");

    // One short of the Daf's price of 50,000. The button leads to the refusal panel, and the
    // direct call after it shows that Buy checks the money itself and does not rely on the panel.
    Prefs::Money = 49999.0f;
    list->ShowDetail("Daf");
    click(list->gameObject(), "Detail/Panel/BuyButton");
    EXPECT_TRUE(shown(buy, "NeedMoney"));
    EXPECT_FALSE(shown(buy, "Sure"));
    list->Buy("Daf", true);  // even a sure call is refused
    EXPECT_EQ(Prefs::Money.get(), 49999.0f);
    EXPECT_FALSE(Prefs::GetTruckBought("Daf"));

    // Exactly the price is enough. The first click only raises the question; the purchase hangs on
    // the Yes button.
    Prefs::Money = 50000.0f;
    list->ShowDetail("Daf");
    click(list->gameObject(), "Detail/Panel/BuyButton");
    EXPECT_TRUE(shown(buy, "Sure"));
    EXPECT_EQ(textOf(buy, "Sure/Text"), "你想花费 € 50,000钱来购买这辆卡车吗?");
    EXPECT_FALSE(Prefs::GetTruckBought("Daf")) << "the question buys nothing";
    click(buy, "Sure/Yes");
    EXPECT_EQ(Prefs::Money.get(), 0.0f);
    // The amount is also added to the money spent, which starts this test at 0.
    EXPECT_EQ(Prefs::MoneySpent.get(), 50000.0f);
    EXPECT_TRUE(Prefs::GetTruckBought("Daf"));
    EXPECT_FALSE(buy->activeSelf());
    EXPECT_TRUE(shown(card("Daf"), "Price/Owned"));
    EXPECT_FALSE(shown(card("Daf"), "Price/Value"));
    EXPECT_TRUE(shown(list->gameObject(), "Detail/Panel/DriveButton"));
    // The balance in the profile panel has to follow the purchase without the page being opened
    // again.
    EXPECT_EQ(textOf(game::SceneObject("UI/SettingsPanel"), "Navigation/Panel/Profile/Panel/Balance"), game::TsTools::MoneyStr(0));
    click(buy, "Sure/Yes");  // a second press does not charge twice
    EXPECT_EQ(Prefs::Money.get(), 0.0f);

    // A trailer: its card sells it, and once bought it does nothing.
    Prefs::Money = 8000.0f;
    click(trailerCard("Container"), "");
    EXPECT_EQ(textOf(buy, "Sure/Text"), "你想要花费€ 8,000来购买这辆拖车吗 ?");
    click(buy, "Sure/Yes");
    EXPECT_TRUE(Prefs::GetTruckBought("Container"));
    EXPECT_EQ(Prefs::Money.get(), 0.0f);
    // The listener is taken off the card, so another click has nothing to call and cannot charge
    // again.
    EXPECT_EQ(trailerCard("Container")->GetComponent<Button>()->onClick.listenerCount(), 0);
    EXPECT_EQ(errors(), 0);
}

TEST_F(Dealership, DrivingABoughtTruckKeepsTheOldOnesFuelAndRebindsEverythingToTheNewOne) {
    Prefs::Level = 20;
    Prefs::SetTruckBought("Volvo");
    Prefs::SetTruckBought("Daf");
    list->SetList();
    step();
    GameObject* old = game::SceneObject("Truck/Renault");
    ASSERT_TRUE(old);
    // Noted before the swap, because the old truck is gone from the scene afterwards and the new
    // one has to stand in its place.
    const Vector3 where = old->transform()->position();
    // Only the gauge is set to 0.4, not the stored fuel. The swap itself must save the gauge under
    // the Renault's name, which is checked further down.
    game::SceneComponent<Image>("UI/DashBoard/Fuel/Radial")->setFillAmount(0.4f);
    // Fuel and damage are stored under the current truck's name, so the name points at the Volvo
    // for the two writes. It has to go back to the Renault before Drive, which would otherwise
    // save the old gauge under the wrong truck.
    Prefs::CurrentTruck = std::string("Volvo");
    Prefs::Fuel = 0.8f;
    Prefs::TruckDamage = 0.7f;
    Prefs::CurrentTruck = std::string("Renault");

    // Details of two trucks, then drive: the truck shown last is the one driven.
    list->ShowDetail("Daf");
    list->ShowDetail("Volvo");
    click(list->gameObject(), "Detail/Panel/DriveButton");
    step(2);

    EXPECT_EQ(Prefs::CurrentTruck.get(), "Volvo");
    EXPECT_FLOAT_EQ(Prefs::Fuel, 0.8f) << "the Volvo's own fuel";
    EXPECT_FLOAT_EQ(game::SceneComponent<Image>("UI/DashBoard/Fuel/Radial")->fillAmount(), 0.8f);
    EXPECT_FLOAT_EQ(game::SceneComponent<Image>("UI/DashBoard/TruckDamage/Radial")->fillAmount(), 0.7f);
    // The name is switched only to read the Renault's stored fuel, then set back so that the rest
    // of the test sees the Volvo as driven.
    Prefs::CurrentTruck = std::string("Renault");
    EXPECT_FLOAT_EQ(Prefs::Fuel, 0.4f) << "the Renault's fuel is kept under its name";
    Prefs::CurrentTruck = std::string("Volvo");

    EXPECT_FALSE(game::SceneObject("Truck/Renault"));
    GameObject* volvo = game::SceneObject("Truck/Volvo");
    ASSERT_TRUE(volvo);
    EXPECT_LT((volvo->transform()->position() - where).magnitude(), 0.5f);
    vehicle::CarController* cc = volvo->GetComponent<vehicle::CarController>();
    EXPECT_EQ(game::PlayerTruck(), cc);
    // These objects held the old truck or its controller. One that was not rebound would go on
    // steering, showing or following a truck that is no longer there.
    EXPECT_EQ(game::SceneComponent<game::RCC_MobileButtons>("UI/Controls")->carController.get(), cc);
    EXPECT_EQ(game::SceneComponent<game::DashboardButtons>("UI/DashBoard")->carController.get(), cc);
    EXPECT_EQ(game::SceneComponent<game::RCC_DashboardInputs>("UI/DashBoard")->currentCarController.get(), cc);
    EXPECT_EQ(Scene::FindObjectOfType<vehicle::CameraRig>()->target.get(), volvo);
    EXPECT_EQ(game::SceneComponent<game::NavigationCamera>("Assets/NavigationCamera")->target.get(), volvo);
    EXPECT_TRUE(cc->engineRunning);
    EXPECT_TRUE(shown(card("Volvo"), "Header/Driving"));
    EXPECT_FALSE(shown(card("Renault"), "Header/Driving"));
    EXPECT_FALSE(game::ChildAt(list->gameObject(), "Detail")->activeSelf());

    // A truck not owned is not driven, whoever asks.
    list->Drive("Scania");
    EXPECT_EQ(Prefs::CurrentTruck.get(), "Volvo");
    EXPECT_TRUE(game::SceneObject("Truck/Volvo"));

    // The same truck again does nothing; with a trailer hitched the swap is refused.
    list->Drive("Volvo");
    EXPECT_TRUE(game::SceneObject("Truck/Volvo"));
    // Set directly, without a real trailer, since the flag is enough to make Drive refuse. The Daf
    // is owned, so ownership is not the reason, and the flag is cleared again at the end.
    Prefs::IsTrailerContacted = true;
    list->Drive("Daf");
    EXPECT_EQ(Prefs::CurrentTruck.get(), "Volvo");
    EXPECT_TRUE(shown(page, "Warn"));
    Prefs::IsTrailerContacted = false;
    EXPECT_EQ(errors(), 0);
}

TEST_F(Dealership, TheCollectorAchievementsAreReportedOnceEveryRowOfTheirCatalogueIsBought) {
    auto& services = gameservices::GameServices::Instance();
    // Signing in takes a frame to complete, and the test stops here if it did not, because the
    // reports below depend on it.
    services.Authenticate(nullptr);
    step();
    ASSERT_TRUE(services.localUser().authenticated);
    // Level and money are far above what the catalogue needs, so no purchase should be turned down
    // for either.
    Prefs::Level = 30;
    Prefs::Money = 1e7f;
    list->SetList();
    // The bound i + 1 < size leaves out the last truck and, unlike size - 1, does not wrap round
    // on an empty list. Passing true skips the question and buys at once.
    for (std::size_t i = 0; i + 1 < list->Trucks.size(); ++i) list->Buy(list->Trucks[i].Name, true);
    for (const auto& row : list->Trailers) list->BuyTrailer(row.Name, true);
    step(2);
    // The two catalogues are counted apart: the trailers are complete and reported while the
    // trucks still lack one.
    EXPECT_EQ(Settings::GetInt(game::Keys::TruckStackerReported), 0) << "one truck is still for sale";
    EXPECT_EQ(Settings::GetInt(game::Keys::TrailerStackerReported), 1);
    // The last row completes the trucks. The two frames after it give the report time to be
    // confirmed, which is when the flag is stored.
    list->Buy(list->Trucks.back().Name, true);
    step(2);
    EXPECT_EQ(Settings::GetInt(game::Keys::TruckStackerReported), 1);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
