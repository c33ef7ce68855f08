// Repair shops and fuel stations: prices, the prompt, paying (into debt if need be), the free
// service after the channel's video, and the truck no longer stranded afterwards.
#include "game/persistence/ts_tools.h"
#include "tests/game/services/services_fixture.h"

using namespace services_test;
using game::TsTools;

namespace {

// One row of the price table. The level runs from 0 (wrecked or empty) to 1 (intact or full);
// litres is compared in the fuel rows alone, so the repair rows leave it at 0.
struct PriceCase {
    bool repair;
    float level;
    float price;
    int cost;
    int litres;
};

TEST(StationPrices, WholeEurosCutTowardZero) {
    const PriceCase cases[] = {
        {true, 0.6f, 1.5f, 300, 0},   // 0.4 × 1.5 × 500
        {true, 1.0f, 3.0f, 0, 0},     // an intact truck costs nothing
        {true, 0.0f, 1.0f, 500, 0},   // a wreck
        {true, 0.333f, 1.0f, 333, 0},  // 333.5 cut, not rounded
        {false, 0.25f, 2.0f, 1200, 600},  // 0.75 × 2 × 800; 600 of the 800 litres
        {false, 1.0f, 1.0f, 0, 0},
        {false, 0.5f, 1.25f, 500, 400},
    };
    for (const auto& c : cases) {
        if (c.repair) {
            EXPECT_EQ(RepairAndGas::RepairCost(c.level, c.price), c.cost) << c.level << " at " << c.price;
        } else {
            // The litres are worked back from the cost and the price, not from the level, so the
            // cost has to come first: level 0.5 at 1.25 gives 0.5 × 1.25 × 800 = 500, and 500 /
            // 1.25 = 400 litres.
            int cost = RepairAndGas::GasCost(c.level, c.price);
            EXPECT_EQ(cost, c.cost) << c.level << " at " << c.price;
            EXPECT_EQ(RepairAndGas::GasLitres(cost, c.price), c.litres) << c.level << " at " << c.price;
        }
    }
}

class Stations : public ServicesTest {};

// The trigger callback is called by hand with the truck's sensor, so nothing has to drive into the
// station. The shown price is 0.4 × 1.5 × 500 = 300, and one press of Pay must carry the whole
// service through: money, damage, gauge, prompt and dashboard message.
TEST_F(Stations, RepairShopPromptsAndPaysTheShownPrice) {
    Prefs::TruckDamage = 0.6f;
    damageGauge->setFillAmount(0.6f);
    RepairAndGas* shop = station("Repair", 1.5f);
    shop->OnTriggerEnter(truckSensor);
    ASSERT_TRUE(at("RepairGas")->activeSelf());
    const std::string money = TsTools::MoneyStr(300);
    EXPECT_EQ(text("RepairGas/Bg/Pay/Text")->text, "花费 " + money);
    EXPECT_EQ(text("RepairGas/Bg/Watch/Text")->text, "观看广告");
    EXPECT_EQ(text("RepairGas/Bg/Text")->text,
              "您想要修理卡车吗?这会花费 " + money + " \r\n\r\n 或者您观看广告获得 <color=#008000ff>免费</color> 修理");

    Prefs::TruckDamage = 0.5f;  // a knock while the prompt is open: the price stays as shown
    button("RepairGas/Bg/Pay")->Press();
    // Worked out anew at level 0.5, the price would be 0.5 × 1.5 × 500 = 375 and leave 625; 700
    // shows that the 300 from the prompt was taken.
    EXPECT_FLOAT_EQ(Prefs::Money, 700);
    EXPECT_FLOAT_EQ(Prefs::MoneySpent, 300);
    EXPECT_FLOAT_EQ(Prefs::TruckDamage, 1);
    EXPECT_FLOAT_EQ(damageGauge->fillAmount(), 1);
    EXPECT_FALSE(at("RepairGas")->activeSelf());
    EXPECT_TRUE(at("DashBoard/TruckDamage/Message")->activeSelf());
    EXPECT_EQ(text("DashBoard/TruckDamage/Message/Image/Text")->text, "卡车\r\n已经修理!");
    // The two runs bracket the moment the message goes: still up at 2.9, gone by 3.1.
    run(2.9f);
    EXPECT_TRUE(at("DashBoard/TruckDamage/Message")->activeSelf());
    run(0.2f);
    EXPECT_FALSE(at("DashBoard/TruckDamage/Message")->activeSelf());
}

TEST_F(Stations, FuelStationPricesTheGaugeAndMayTakeTheMoneyBelowZero) {
    Prefs::Fuel = 0.9f;               // as stored at the last save
    fuelGauge->setFillAmount(0.25f);  // the tank now
    Prefs::Money = 100.0f;
    station("Gas", 2.0f)->OnTriggerEnter(truckSensor);
    EXPECT_FLOAT_EQ(Prefs::Fuel, 0.25f) << "the store is brought up to the gauge";
    const std::string money = TsTools::MoneyStr(1200);
    EXPECT_EQ(text("RepairGas/Bg/Pay/Text")->text, "Pay " + money);
    EXPECT_EQ(text("RepairGas/Bg/Text")->text, "您想为您的卡车加油吗?\n\n 需要燃油 : 600 L\n总花费 : " + money +
                                                   " \r\n\r\n 或者您观看广告获得 <color=#008000ff>免费</color> 加油");
    button("RepairGas/Bg/Pay")->Press();
    EXPECT_FLOAT_EQ(Prefs::Money, -1100);
    EXPECT_FLOAT_EQ(Prefs::MoneySpent, 1200);
    EXPECT_FLOAT_EQ(Prefs::Fuel, 1);
    EXPECT_FLOAT_EQ(fuelGauge->fillAmount(), 1);
    EXPECT_EQ(text("DashBoard/Fuel/Message/Image/Text")->text, "卡车\r\n已经加油!");
    run(3.1f);
    EXPECT_FALSE(at("DashBoard/Fuel/Message")->activeSelf());
}

TEST_F(Stations, OnlyTheTruckOpensAndClosesThePromptAndOnlyOnce) {
    Prefs::TruckDamage = 0.8f;
    RepairAndGas* shop = station("Repair", 1);
    // This sensor has no "PlayerTraffic" tag, unlike the truck's, and stands for another vehicle
    // crossing the station's trigger.
    GameObject* car = child(GameObject::Create("Traffic"), "Player Sensor");
    auto* carSensor = car->AddComponent<BoxCollider>();
    shop->OnTriggerEnter(carSensor);
    EXPECT_FALSE(at("RepairGas")->activeSelf());
    shop->OnTriggerEnter(truckSensor);
    EXPECT_EQ(text("RepairGas/Bg/Pay/Text")->text, "花费 " + TsTools::MoneyStr(100));
    // At 0.2 a fresh price would be 0.8 × 1 × 500 = 400, so a prompt filled in a second time would
    // show up in the check below.
    Prefs::TruckDamage = 0.2f;
    shop->OnTriggerEnter(truckSensor);  // in again without leaving: nothing changes
    EXPECT_EQ(text("RepairGas/Bg/Pay/Text")->text, "花费 " + TsTools::MoneyStr(100));
    shop->OnTriggerExit(carSensor);  // traffic passing through the forecourt
    EXPECT_TRUE(at("RepairGas")->activeSelf());
    shop->OnTriggerExit(truckSensor);
    EXPECT_FALSE(at("RepairGas")->activeSelf());
    EXPECT_FALSE(shop->hasEntered);
}

// Pressing Watch just starts the video; the repair waits until watchVideo has played it out and
// closed it. The result is the same as paying, except that Money and MoneySpent do not move.
TEST_F(Stations, TheVideoPaysTheSameServiceFreeAndAFailedVideoSaysSo) {
    Prefs::TruckDamage = 0.4f;
    station("Repair", 1)->OnTriggerEnter(truckSensor);
    button("RepairGas/Bg/Watch")->Press();
    EXPECT_TRUE(videoShowing());
    EXPECT_FLOAT_EQ(Prefs::TruckDamage, 0.4f) << "nothing before the video is watched";
    watchVideo();
    EXPECT_FLOAT_EQ(Prefs::TruckDamage, 1);
    EXPECT_FLOAT_EQ(Prefs::Money, 1000);
    EXPECT_FLOAT_EQ(Prefs::MoneySpent, 0);

    hostbridge::HostBridge::Instance().UseHost(nullptr);  // no channel to play it
    fuelGauge->setFillAmount(0.5f);
    RepairAndGas* pump = station("Gas", 1);
    pump->OnTriggerEnter(truckSensor);
    button("RepairGas/Bg/Watch")->Press();
    EXPECT_EQ(text("RepairGas/Bg/Watch/Text")->text, "Video Error");
    EXPECT_FALSE(button("RepairGas/Bg/Watch")->interactable);
    // A video that could not start must give no fuel, so the tank stays at half.
    EXPECT_FLOAT_EQ(fuelGauge->fillAmount(), 0.5f);
    pump->OnTriggerExit(truckSensor);
    pump->OnTriggerEnter(truckSensor);  // the next visit offers the video again
    EXPECT_TRUE(button("RepairGas/Bg/Watch")->interactable);
    EXPECT_EQ(text("RepairGas/Bg/Watch/Text")->text, "观看广告");
}

// isWreckOrFuelOut is one flag for two breakdowns, so a service may clear it only when the other
// fault is gone as well. After the repair the tank is still at 0 and the flag stays; after the
// fuel it falls. The station is of type Repair, yet both services can be called on it directly,
// with no entry or prompt.
TEST_F(Stations, AServiceEndsTheBreakdownItMendsButNotTheOther) {
    // Out of fuel and wrecked: the repair leaves the truck stranded, the fuel then frees it.
    fuelGauge->setFillAmount(0);
    Prefs::TruckDamage = 0.0f;
    at("DashBoard/Fuel/FuelRunOut")->SetActive(true);
    at("DashBoard/TruckDamage/Wreck")->SetActive(true);
    db->isWreckOrFuelOut = true;
    gauges->isFuelRunOut = true;
    RepairAndGas* any = station("Repair", 1);
    any->Repair(false);
    EXPECT_FALSE(at("DashBoard/TruckDamage/Wreck")->activeSelf());
    EXPECT_TRUE(db->isWreckOrFuelOut);
    any->Gas(true);
    EXPECT_FALSE(at("DashBoard/Fuel/FuelRunOut")->activeSelf());
    EXPECT_FALSE(db->isWreckOrFuelOut);
    EXPECT_FALSE(gauges->isFuelRunOut) << "the empty-tank warning may come again";
}

}  // namespace

namespace {

// With the prompt object gone, entering must log the missing path and leaving must still work.
// errors() stays at 0, so the report is logged as something milder than an error.
TEST_F(Stations, AStationWithoutItsPromptSaysSoAndTheDriveGoesOn) {
    Destroy(at("RepairGas"));
    steps(1);
    Prefs::TruckDamage = 0.5f;
    RepairAndGas* shop = station("Repair", 1);
    shop->OnTriggerEnter(truckSensor);
    EXPECT_TRUE(engine::Debug::contains("no prompt UI/RepairGas"));
    shop->OnTriggerExit(truckSensor);
    EXPECT_FLOAT_EQ(Prefs::Money, 1000);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
