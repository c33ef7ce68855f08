// What delivery, payout and damage find in the content: the delivery areas and the bay, the
// parking prompt, the results panel with every child the payout writes, the company page,
// the damage model on every truck and trailer and the roads on the "Road" layer.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/scene_manager.h"
#include "engine/assets/resources.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/cockpit/truck_damage.h"
#include "game/jobs/company_stats.h"
#include "game/jobs/deliver_area.h"
#include "game/jobs/job_functions.h"
#include "game/jobs/park_spot.h"
#include "game/persistence/custom.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;

// Loads the driving scene once for each test and then looks objects up in it by path, from the
// scene's roots with at or below a known object with under. Models and the parking bay come from
// the resources instead. Most checks first assert that an object exists and then read its
// components, so a missing object ends the check with a message.
class DeliveryContent : public testing_support::EngineTest {
protected:
    // EXPECT is used because a gtest ASSERT returns from the function, which a constructor does
    // not allow. After a failed load the test body therefore still runs.
    DeliveryContent() { EXPECT_EQ(testing_support::LoadContentScene("Main"), ""); }
    static GameObject* at(const std::string& path) { return SceneManager::GetActiveScene()->FindInScene(path); }
    // Accepts a null root and passes null on, so under(at("Map"), path) gives null when either
    // step finds nothing. Callers must still test the result before using it.
    static GameObject* under(GameObject* root, const std::string& path) {
        Transform* t = root ? root->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(DeliveryContent, EveryCityHasADeliveryAreaWithItsParkPointAndTheBayIsATrigger) {
    for (const auto& c : game::Custom::AllCities) {
        const std::string city(c.english);
        SCOPED_TRACE(city);
        GameObject* area = at("Areas/DeliverAreas/" + city);
        ASSERT_NE(area, nullptr);
        EXPECT_NE(area->GetComponent<game::DeliverArea>(), nullptr);
        EXPECT_NE(under(area, "ParkPoint"), nullptr);
    }
    // The bay is loaded as a resource and is separate from the delivery areas of the scene, so one
    // check serves every city.
    GameObject* bay = Resources::Load("ParkSpot");
    ASSERT_NE(bay, nullptr);
    EXPECT_NE(bay->GetComponent<game::ParkSpot>(), nullptr);
    ASSERT_NE(bay->GetComponent<BoxCollider>(), nullptr);
    EXPECT_TRUE(bay->GetComponent<BoxCollider>()->isTrigger);
}

// Both panels must be saved switched off and hold their children under fixed names.
TEST_F(DeliveryContent, PromptAndResultsPanelHoldWhatThePayoutWrites) {
    GameObject* prompt = at("UI/Autopark");
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_NE(under(prompt, "Bg/Wrong"), nullptr);
    EXPECT_NE(under(prompt, "Bg/Slider")->GetComponent<Slider>(), nullptr);
    auto* park = under(prompt, "Bg/Button")->GetComponent<Button>();
    ASSERT_NE(park, nullptr);
    // The number of saved calls tells the two kinds of button apart: none here, exactly one on
    // each button of the results panel below.
    EXPECT_TRUE(park->onClick.persistentCalls.empty()) << "code binds the park button";

    GameObject* panel = at("UI/JobDone");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_NE(panel->GetComponent<game::JobFunctions>(), nullptr);
    EXPECT_NE(under(panel, "Panel/Top/Logo/Ring")->GetComponent<Image>(), nullptr);
    EXPECT_NE(under(panel, "Panel/Top/Logo/Mask/Logo"), nullptr);
    for (const char* path : {"Panel/Top/XP", "Panel/Top/Lvl", "Panel/Top/Dist/Text", "Panel/Top/Time/Text",
                             "Panel/Content/Reward", "Panel/Content/Park", "Panel/Content/Damage",
                             "Panel/Content/Total", "Panel/Content/RewardXP", "Panel/Content/ParkXP",
                             "Panel/Content/DamageXP", "Panel/Content/TotalXP", "Panel/Double/Text"}) {
        SCOPED_TRACE(path);
        // Ends the test at the first missing child, since the next line reads a component from it.
        // The trace above names the path.
        ASSERT_NE(under(panel, path), nullptr);
        EXPECT_NE(under(panel, path)->GetComponent<Text>(), nullptr);
    }
    for (const char* path : {"Panel/Double", "Panel/Continue"}) {
        SCOPED_TRACE(path);
        auto* b = under(panel, path)->GetComponent<Button>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->onClick.persistentCalls.size(), 1u);
    }
}

// The company page is a child of the navigation page, so moving or renaming that page breaks these
// lookups too.
TEST_F(DeliveryContent, CompanyPageUnderTheNavigationPage) {
    GameObject* company = under(at("UI/SettingsPanel"), "Navigation/Company");
    ASSERT_NE(company, nullptr);
    EXPECT_NE(company->GetComponent<game::CompanyStats>(), nullptr);
    for (const char* path : {"Content/Name", "Content/Xp", "Content/Lvl", "Content/Vals/TrucksVal",
                             "Content/Vals/TrailersVal", "Content/Vals/JobsVal", "Content/Vals/MoneyEarnedVal",
                             "Content/Vals/MoneySpentVal", "Content/Vals/DistanceDrivenVal"}) {
        SCOPED_TRACE(path);
        ASSERT_NE(under(company, path), nullptr);
        EXPECT_NE(under(company, path)->GetComponent<Text>(), nullptr);
    }
}

TEST_F(DeliveryContent, EveryTruckAndTrailerWearsTheDamageModelOnce) {
    const char* trucks[] = {"Renault", "Daf", "Iveco", "Volvo", "Ford", "Mercedes", "Scania"};
    // The trailing space in "Refrigerated " is part of the resource name and has to stay.
    const char* trailers[] = {"CurtainSide", "Container", "FoodTank", "CementTank", "Refrigerated ", "Woods",
                              "FlatBed", "CarTransporter", "OpenTop", "Gooseneck", "Tipper", "Overweight"};
    // The ASSERTs return from this lambda only, so a model that is missing or fails does not stop
    // the models after it from being checked.
    auto check = [](const std::string& model, bool isTrailer) {
        SCOPED_TRACE(model);
        GameObject* t = Resources::Load(model);
        ASSERT_NE(t, nullptr);
        // Asks for all components of the type rather than one, because a single lookup could not
        // show that a model carries the damage model twice.
        auto all = t->GetComponents<game::TruckDamage>();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0]->isTrailer, isTrailer);
    };
    // The folder and the expected flag go together: models under "Truck/" must have isTrailer
    // false, those under "Trailer/" true.
    for (const char* t : trucks) check(std::string("Truck/") + t, false);
    for (const char* t : trailers) check(std::string("Trailer/") + t, true);
}

TEST_F(DeliveryContent, RoadsAreOnTheRoadLayer) {
    const int road = LayerMask::NameToLayer("Road");
    // The index is asserted before use, so the layers below are not compared with a number outside
    // the expected range.
    ASSERT_GE(road, 8);
    GameObject* surface = under(at("Map"), "BremenToBerlin/Road");
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->layer(), road);
    // The plaza inside a city must be on the same layer as the open road, not only the surfaces
    // named "Road".
    EXPECT_EQ(under(at("Map"), "Cities/Berlin/Plaza")->layer(), road);
}

}  // namespace
