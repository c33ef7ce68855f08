// The customisation page on the game's own driving scene: prices and the paint fee,
// choices kept per truck, applying with the money test, and the driven truck dressed.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "game/cockpit/scene_paths.h"
#include "game/garage/garage_ui.h"
#include "game/garage/truck_detail.h"
#include "game/garage/truck_list.h"
#include "game/persistence/prefs.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::Prefs;

// Label parsing is checked on its own, and then the customisation page is worked on the loaded
// scene. SetTruck opens the page for the truck being driven, choosing paint or items changes the
// running total, and ApplyChanges tests the money, stores the choices and dresses the truck.
// Money, ownership and applied items live in the stored preferences, so the tests write them
// before the call that reads them. Nothing chosen is paid for or stored before ApplyChanges
// succeeds.
TEST(PriceLabel, ReadsAsTheDigitsLeftWhenSeparatorsAndCurrencySignsAreRemoved) {
    struct Case {
        const char* label;
        float value;
    };
    // Dots and commas are both dropped as separators, so neither works as a decimal point: "€
    // 1.500" is 1500, not 1.5. A label with no digits left costs 0.
    const Case cases[] = {{"€ 1.500", 1500}, {" $2,000 ", 2000}, {"1.234.567", 1234567}, {"750", 750},
                          {"", 0},           {"免费", 0},      {"€", 0}};
    for (const Case& c : cases) EXPECT_EQ(game::garage::ParsePrice(c.label), c.value) << "'" << c.label << "'";
}

class Customisation : public testing_support::EngineTest {
protected:
    void SetUp() override {
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        step(3);
        page = game::SceneComponent<game::TruckDetail>("UI/SettingsPanel/Garage/TruckDetail");
        ASSERT_TRUE(page);
    }
    void driveVolvo() {
        Prefs::Level = 20;
        // Ownership comes before Drive, which refuses a truck that has not been bought. The two
        // frames after it let the swap finish before the page is opened.
        Prefs::SetTruckBought("Volvo");
        auto* list = game::SceneComponent<game::TruckList>("UI/SettingsPanel/Garage/Garage");
        list->Drive("Volvo");
        step(2);
    }
    // A missing object counts as not shown. Only the object's own switch is read, so it can be
    // shown here under a hidden parent.
    static bool shown(const GameObject* root, const std::string& path) {
        GameObject* g = game::ChildAt(root, path);
        return g && g->activeSelf();
    }
    game::TruckDetail* page = nullptr;
};

TEST_F(Customisation, TheStartingTruckShowsNoPaintAndRepaintingBackToTheStoredPaintIsFree) {
    page->SetTruck();
    EXPECT_FALSE(shown(page->gameObject(), "Colors")) << "the Renault keeps its paint";
    EXPECT_EQ(RenderSettings::reflectionIntensity(), 1.0f);

    driveVolvo();
    // The stored paint is set once the Volvo is the driven truck and before SetTruck reads it; it
    // is what later colours are compared with.
    Prefs::TruckBottomColor = std::string("Red");
    Prefs::TruckTopColor = std::string("Red");
    page->SetTruck();
    EXPECT_TRUE(shown(page->gameObject(), "Colors"));
    page->ChangeColor("Red");
    EXPECT_EQ(page->total, 0);
    // The fee depends on whether a part differs from its stored paint, not on the number of
    // clicks: Blue gives 500, Green stays at 500, Red goes back to 0. Body and head both changed
    // give 500 + 500.
    page->ChangeColor("Blue");
    page->ChangeColor("Green");
    EXPECT_EQ(page->total, 500) << "the fee is once per part";
    page->ChangeColor("Red");
    EXPECT_EQ(page->total, 0);
    page->ChangeColor("Blue");
    page->ChangeHeadColor("Yellow");
    EXPECT_EQ(page->total, 1000);
    EXPECT_EQ(game::ComponentAt<Text>(page->gameObject(), "Apply/Text")->text, "总花费 : € 1,000");
}

TEST_F(Customisation, ItemPricesComeFromTheLabelsOwnedItemsAreFreeAndTooLittleMoneyChangesNothing) {
    driveVolvo();
    page->SetTruck();
    page->InstiateMiddle(1);  // "€ 1.500"
    EXPECT_EQ(page->total, 1500);
    page->InstiateMiddle(2);  // replaces it: "€ 3.000"
    EXPECT_EQ(page->total, 3000);
    // Marked as owned before it is chosen, so the top item adds nothing and the total stays at
    // 3000.
    Prefs::SetBoughtTopItem("Volvo", 1);
    page->InstiateTop(1);
    EXPECT_EQ(page->total, 3000) << "bought for this truck";
    EXPECT_EQ(page->selectedTop, 1);

    // One short of the total. The refusal has to be complete: no money taken, no item stored and
    // none marked as bought.
    Prefs::Money = 2999.0f;
    page->ApplyChanges();
    EXPECT_TRUE(shown(page->gameObject(), "NoMoney"));
    EXPECT_EQ(Prefs::Money.get(), 2999.0f);
    EXPECT_EQ(Prefs::TruckMiddleItem.get(), 0);
    EXPECT_FALSE(Prefs::GetBoughtMiddleItem("Volvo", 2));

    // Closing keeps the choices for the next visit of the same truck.
    page->gameObject()->SetActive(false);
    page->SetTruck();
    EXPECT_EQ(page->total, 3000);
    EXPECT_EQ(page->selectedMiddle, 2);

    // Exactly the total is enough, leaving 0. The purchase also closes the page.
    Prefs::Money = 3000.0f;
    page->ApplyChanges();
    EXPECT_EQ(Prefs::Money.get(), 0.0f);
    EXPECT_EQ(Prefs::TruckMiddleItem.get(), 2);
    EXPECT_EQ(Prefs::TruckTopItem.get(), 1);
    EXPECT_TRUE(Prefs::GetBoughtMiddleItem("Volvo", 2));
    EXPECT_FALSE(Prefs::GetBoughtMiddleItem("Renault", 2)) << "items belong to one truck";
    EXPECT_FALSE(page->gameObject()->activeSelf());
    GameObject* mount = game::SceneObject("Truck/Volvo/Chassis/Upgrade/Middle");
    ASSERT_TRUE(mount);
    EXPECT_EQ(mount->transform()->childCount(), 1) << "the driven truck wears it at once";
    EXPECT_EQ(errors(), 0);
}

TEST_F(Customisation, TheScenesReflectionsComeBackWhenThePageClosesEvenAfterASecondOpening) {
    // The page's parents are switched on first, so that closing the page further down really takes
    // it out of an active hierarchy.
    game::SetActiveAt(game::SceneObject("UI"), "SettingsPanel", true);
    game::SetActiveAt(game::SceneObject("UI/SettingsPanel"), "Garage", true);
    step();
    // 0.8 differs from the 1.0 the page uses, so a restore can be told apart. If the second
    // SetTruck saved the value again it would keep the page's own 1.0, and closing would bring
    // back the wrong one.
    RenderSettings::setReflectionIntensity(0.8f);
    page->SetTruck();
    page->SetTruck();  // the tab pressed again while the page is open
    EXPECT_EQ(RenderSettings::reflectionIntensity(), 1.0f);
    EXPECT_TRUE(game::SceneObject("Assets/TruckDetail")->activeSelf());
    page->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(RenderSettings::reflectionIntensity(), 0.8f);
    EXPECT_FALSE(game::SceneObject("Assets/TruckDetail")->activeSelf());
}

TEST_F(Customisation, AnItemWithoutAPlacementRowLeavesTheSlotsSelectionAsItWas) {
    Prefs::Level = 20;
    Prefs::SetTruckBought("Daf");
    game::SceneComponent<game::TruckList>("UI/SettingsPanel/Garage/Garage")->Drive("Daf");
    step(2);
    page->SetTruck();
    page->InstiateMiddle(1);
    EXPECT_EQ(page->selectedMiddle, 1);
    page->InstiateMiddle(3);  // the Daf has no place for middle item 3
    EXPECT_EQ(page->selectedMiddle, 1);
    page->RemoveSelection("Middle");
    EXPECT_EQ(page->selectedMiddle, 0);
    EXPECT_EQ(page->MiddlePrice, 0);
    // Plenty of money, so a lack of it cannot be why no middle item is stored; the removed
    // selection is.
    Prefs::Money = 100000.0f;
    page->ApplyChanges();
    EXPECT_EQ(Prefs::TruckMiddleItem.get(), 0);
}

}  // namespace
