// The roadside rescue: the menu stops the game and names the price; a hitched rig goes back
// on the route at its nearest point facing the way of travel with the trailer coupled; a
// truck alone is towed to the nearest city; traffic on the drop point is cleared.
#include "engine/physics/physics.h"
#include "engine/time/time.h"
#include "game/persistence/ts_tools.h"
#include "packages/vehicle/settings.h"
#include "tests/game/services/services_fixture.h"

using namespace services_test;
using game::TsTools;

namespace {

class Rescue : public ServicesTest {
protected:
    void hitch() {
        trailerObject = hitchedTrailer(truckObject);
        Prefs::IsTrailerContacted = true;
        steps(1);
    }
    // Drives the truck off somewhere: across the road, turned, still rolling.
    void strand(Vector3 at, float yaw) {
        truckObject->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
        truckObject->GetComponent<Rigidbody>()->velocity = {3, 0, 5};
    }
};

TEST_F(Rescue, MenuStopsTheGameAndClosingResumesIt) {
    hitch();
    rescue->ShowUI();
    EXPECT_TRUE(rescueMenu->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    const std::string price = TsTools::MoneyStr(500);
    EXPECT_EQ(text("RescueMenu/Window/Text")->text,
              "道路救援会花费" + price + "来将你的车辆重回正轨 \r\n\r\n 或者你可以观看视频来获得一次 <color=#008000ff>免费</color> 救援");
    EXPECT_EQ(text("RescueMenu/Window/Yes/Text")->text, "花费 " + price);
    EXPECT_EQ(text("RescueMenu/Window/Video/Text")->text, "观看视频");
    rescue->HideUI();
    EXPECT_FALSE(rescueMenu->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), vehicle::Settings::current().fixedTimeStep);
}

struct OnRoute {
    const char* name;
    Vector3 near;
    float heading;  // the truck's heading after the rescue
};

// A straight route north, the city's way in laid from the city outwards (its spline runs
// south): on either piece the rig ends up facing north, the way of travel.
TEST_F(Rescue, HitchedRigGoesBackOnTheRouteFacingTheWayOfTravel) {
    piece("BerlinExit(Clone)", {0, 0, 0}, {0, 0, 400});
    piece("LeipzigEnter(Clone)", {0, 0, 800}, {0, 0, 400});
    hitch();
    const OnRoute cases[] = {{"exit", {7, 0.8f, 208}, 0}, {"enter", {-6, 0.8f, 690}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::Money = 1000.0f;
        Prefs::TruckDamage = 0.3f;
        Prefs::TrailerDamage = 0.7f;
        strand(c.near, 90);
        rescue->ShowUI();
        button("RescueMenu/Window/Yes")->onClick.AddListener([this] { rescue->Rescue(false); });
        button("RescueMenu/Window/Yes")->Press();
        button("RescueMenu/Window/Yes")->onClick.RemoveAllListeners();
        Vector3 p = truckObject->transform()->position();
        EXPECT_NEAR(p.x, 0, 1e-3);
        EXPECT_NEAR(p.y, 0.8f, 1e-3) << "3 m under the route point, on its wheels";
        EXPECT_NEAR(std::fabs(p.z - c.near.z), 0, 100.0f / 4 / 2 + 1e-3) << "the nearest point";
        EXPECT_NEAR(Mathf::DeltaAngle(heading(truckObject), c.heading), 0, 0.5f);
        EXPECT_NEAR(Mathf::DeltaAngle(heading(trailerObject), c.heading), 0, 0.5f);
        EXPECT_LT(hitchGap(trailerObject), 0.01f) << "the kingpin sits on the fifth wheel";
        EXPECT_LT(trailerObject->transform()->position().z, p.z) << "the trailer is behind";
        EXPECT_FALSE(rescueMenu->activeSelf());
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FLOAT_EQ(Prefs::Money, 500);
        EXPECT_FLOAT_EQ(Prefs::TruckDamage, 0.3f) << "the rescue mends nothing";
        EXPECT_FLOAT_EQ(Prefs::TrailerDamage, 0.7f);
    }
    EXPECT_FLOAT_EQ(Prefs::MoneySpent, 1000);

    // And the rig drives on from there.
    const float from = truckObject->transform()->position().z;
    cc->engineRunning = true;
    gas->pressing = true;
    run(6);
    EXPECT_GT(truckObject->transform()->position().z, from + 5);
    EXPECT_LT(hitchGap(trailerObject), 0.05f);
}

TEST_F(Rescue, TrafficOnTheDropPointIsCleared) {
    piece("BerlinExit(Clone)", {0, 0, 0}, {0, 0, 400});
    hitch();
    auto car = [this](const char* name, Vector3 at) {
        GameObject* c = GameObject::Create(name);
        c->transform()->setPosition(at);
        c->AddComponent<Rigidbody>()->isKinematic = true;  // as traffic drives
        child(c, "Body")->AddComponent<BoxCollider>()->size = {1.8f, 1.4f, 4.2f};
        auto* sensor = child(c, "Player Sensor")->AddComponent<BoxCollider>();
        sensor->isTrigger = true;
        sensor->size = {2, 1.5f, 4.5f};
        return c;
    };
    GameObject* onPoint = car("Car1", {2, 1, 300});
    GameObject* down = car("Car2", {2, 1, 330});
    steps(1);
    strand({10, 0.8f, 298}, 0);
    rescue->Rescue(true);
    EXPECT_FALSE(onPoint->activeSelf());
    EXPECT_TRUE(down->activeSelf());
    EXPECT_FLOAT_EQ(Prefs::Money, 1000) << "free after the video";
}

TEST_F(Rescue, TruckAloneIsTowedToTheNearestCity) {
    city("Berlin", {0, 0, -1000}, {-40, 0.8f, -1100}, 90);
    city("Leipzig", {0, 0, 1000}, {-40, 0.8f, 900}, 180);
    city("Prague", {0, 0, 1000}, {500, 0.8f, 900});  // as near as Leipzig: the first wins
    Prefs::IsTrailerContacted = false;
    strand({30, 0.8f, 200}, 0);
    rescue->ShowUI();
    EXPECT_EQ(text("RescueMenu/Window/Text")->text, "道路救援会带您的车辆去 " + TsTools::EngToCn("Leipzig") + " 需花费 " +
                                                        TsTools::MoneyStr(500) +
                                                        " \r\n\r\n 或者您观看视频获得一次 <color=#008000ff>免费</color> 的救援");
    rescue->Rescue(false);
    Vector3 p = truckObject->transform()->position();
    EXPECT_NEAR(Vector3::Distance(p, {-40, 0.8f, 900}), 0, 1e-3);
    EXPECT_NEAR(Mathf::DeltaAngle(heading(truckObject), 180), 0, 0.5f);
    EXPECT_FLOAT_EQ(Prefs::Money, 500);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(Rescue, TheVideoRescuesFreeAndWithoutAWayToRescueNothingIsCharged) {
    Prefs::IsTrailerContacted = false;
    Vector3 before = truckObject->transform()->position();
    rescue->Rescue(false);  // no city to tow to
    EXPECT_FLOAT_EQ(Prefs::Money, 1000);
    EXPECT_NEAR(Vector3::Distance(truckObject->transform()->position(), before), 0, 1e-3);
    EXPECT_EQ(Time::timeScale(), 1);

    city("Berlin", {0, 0, -1000}, {-40, 0.8f, -1100});
    rescue->ShowUI();
    rescue->Video();
    EXPECT_TRUE(rescueMenu->activeSelf()) << "the menu waits for the video";
    watchVideo();
    EXPECT_NEAR(truckObject->transform()->position().z, -1100, 1e-3);
    EXPECT_FLOAT_EQ(Prefs::Money, 1000);
    EXPECT_FALSE(rescueMenu->activeSelf());
}

// Before a route is laid a hitched rig is towed whole to the nearest city, trailer coupled.
TEST_F(Rescue, HitchedRigWithoutARouteIsTowedWholeToTheNearestCity) {
    city("Berlin", {0, 0, -700}, {-40, 0.8f, -800}, 0);
    hitch();
    strand({10, 0.8f, 100}, 90);
    rescue->Rescue(false);
    EXPECT_NEAR(Vector3::Distance(truckObject->transform()->position(), {-40, 0.8f, -800}), 0, 1e-3);
    EXPECT_NEAR(Mathf::DeltaAngle(heading(trailerObject), 0), 0, 0.5f);
    EXPECT_LT(hitchGap(trailerObject), 0.01f);
    EXPECT_FLOAT_EQ(Prefs::Money, 500);
    EXPECT_TRUE(engine::Debug::contains("no route"));
}

}  // namespace
