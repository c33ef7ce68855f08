// The spawner on the player's truck: the pool made from the templates, the bound it keeps
// while the truck drives, cars left behind placed again ahead, and resetting a car.
#include <map>
#include <set>
#include <iostream>
#include <fmt/format.h>

#include "engine/core/scene.h"
#include "packages/traffic/traffic_spawner.h"
#include "tests/packages/traffic/road_fixture.h"
#include "tests/support/fixture.h"

using engine::GameObject;
using engine::Vector3;
using traffic::TrafficCar;
using traffic::TrafficSpawner;
using traffic_fixture::MakeTemplate;

namespace {
class Spawner : public testing_support::EngineTest {
protected:
    Spawner() {
        truck = GameObject::Create("Renault");
        GameObject* go = GameObject::Create("TrafficSpawner");
        go->transform()->SetParent(truck->transform(), false);
        spawner = go->AddComponent<TrafficSpawner>();
    }
    void useTemplates(const std::vector<TrafficCar*>& templates) {
        for (TrafficCar* t : templates) spawner->carTemplates.push_back(t->gameObject());
    }
    std::vector<TrafficCar*> pool() const {
        std::vector<TrafficCar*> out;
        for (const auto& c : spawner->cars()) out.push_back(c.get());
        return out;
    }

    GameObject* truck;
    TrafficSpawner* spawner;
};
}  // namespace

TEST_F(Spawner, MakesItsPoolFromTheTemplatesInTurnUnderTheContainer) {
    TrafficCar* sedan = MakeTemplate("Sedan", false, false);
    TrafficCar* lorry = MakeTemplate("Lorry", true, false);
    TrafficCar* semi = MakeTemplate("Semi", true, true);
    GameObject* notACar = GameObject::Create("Bench", rt.templates());
    useTemplates({sedan, lorry, semi});
    spawner->carTemplates.push_back(notACar);
    spawner->maxCars = 6;
    step();

    GameObject* container = engine::Scene::Find("TrafficCarsContainer");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(spawner->container(), container);
    ASSERT_EQ(spawner->cars().size(), 6u);
    struct Expected {
        const char* name;
        bool isTruck, hasTrailer;
    };
    const Expected expected[] = {{"Sedan(Clone)", false, false}, {"Lorry(Clone)", true, false}, {"Semi(Clone)", true, true}};
    for (std::size_t i = 0; i < 6; ++i) {
        TrafficCar* c = spawner->cars()[i].get();
        const Expected& e = expected[i % 3];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(c->gameObject()->name(), e.name);
        EXPECT_EQ(c->transform()->parent(), container->transform());
        EXPECT_EQ(c->isTruck, e.isTruck);
        EXPECT_EQ(c->hasTrailer, e.hasTrailer);
        // Each copy tows its own trailer, not the template's.
        if (e.hasTrailer) {
            ASSERT_TRUE(c->trailer);
            EXPECT_EQ(c->trailer->transform()->parent(), c->transform());
        } else {
            EXPECT_FALSE(c->trailer);
        }
        EXPECT_NE(c->transform()->Find("Player Sensor"), nullptr);
        EXPECT_FALSE(c->gameObject()->activeSelf());  // no lanes here: all wait in the pool
    }
    EXPECT_TRUE(engine::Debug::contains("template 'Bench' is not a traffic vehicle"));
    EXPECT_EQ(errors(), 1);
}

TEST_F(Spawner, KeepsItsBoundAsTheTruckDrivesAndPlacesCarsLeftBehindAgainAhead) {
    auto road = traffic_fixture::MakeStraightRoad(70, 100);
    useTemplates({MakeTemplate("Sedan", false, false), MakeTemplate("Semi", true, true)});
    spawner->maxCars = 12;
    // The truck drives north beside the road at 30 m/s, faster than the traffic, for 5.4 km.
    truck->transform()->setPosition({8, 0, 0});
    const float truckSpeed = 30;

    step();
    const std::vector<TrafficCar*> made = pool();
    ASSERT_EQ(made.size(), 12u);
    // A placement: a car newly on the road, or one that jumped (left behind and placed
    // again in the same frame).
    std::map<TrafficCar*, Vector3> last;
    int placements = 0, placedBehind = 0;
    for (int frame = 0; frame < 60 * 180; ++frame) {
        truck->transform()->Translate({0, 0, truckSpeed / 60}, engine::Space::World);
        step();
        const Vector3 at = truck->transform()->position();
        ASSERT_LE(spawner->carsOnRoad(), 12);
        std::map<TrafficCar*, Vector3> now;
        for (TrafficCar* c : pool()) {
            if (!c->onRoad()) continue;
            const Vector3 p = c->transform()->position();
            now[c] = p;
            ASSERT_LE(Vector3::Distance(p, at), spawner->despawnDistance + 1);
            if (!last.count(c) || Vector3::Distance(last[c], p) > 20) {
                ++placements;
                // Both have moved on for one frame since the car was put down.
                if (p.z <= at.z || Vector3::Distance(p, at) < spawner->minSpawnDistance - 1) ++placedBehind;
            }
        }
        last = now;
    }
    // The same twelve cars are still the traffic, around the truck, placed again and again.
    EXPECT_EQ(pool(), made);
    EXPECT_EQ(engine::Scene::FindObjectsOfType<TrafficCar>(true).size(), 12u);
    EXPECT_GE(spawner->carsOnRoad(), 10);
    EXPECT_GT(placements, 5 * 12);
    EXPECT_EQ(placedBehind, 0);
}

TEST_F(Spawner, ACarSwitchedOffIsPlacedAgainAndTrafficStandsWhileTheClockIsStopped) {
    auto road = traffic_fixture::MakeStraightRoad(10, 100);
    useTemplates({MakeTemplate("Sedan", false, false)});
    spawner->maxCars = 4;
    truck->transform()->setPosition({8, 0, 300});
    step(30);
    ASSERT_EQ(spawner->carsOnRoad(), 4);

    // The rescue clears the road by switching cars off; the spawner uses them again.
    TrafficCar* cleared = spawner->cars()[0].get();
    cleared->gameObject()->SetActive(false);
    step();
    EXPECT_TRUE(cleared->onRoad());
    EXPECT_EQ(spawner->carsOnRoad(), 4);

    std::vector<Vector3> before;
    for (TrafficCar* c : pool()) before.push_back(c->transform()->position());
    engine::Time::setTimeScale(0);
    step(30);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(pool()[i]->transform()->position(), before[i]);
    engine::Time::setTimeScale(1);

    // A smaller bound takes the extra cars off the road.
    spawner->maxCars = 2;
    step();
    EXPECT_EQ(spawner->carsOnRoad(), 2);
}

TEST_F(Spawner, TrafficStopsBehindThePlayersTrailerNotInsideTheRig) {
    auto road = traffic_fixture::MakeStraightRoad(3, 100);
    useTemplates({MakeTemplate("Sedan", false, false)});
    spawner->maxCars = 1;
    // The rig stands in the northbound lane: the truck at z 200, its trailer behind it.
    truck->transform()->setPosition({1.75f, 0, 200});
    GameObject* trailer = GameObject::Create("CurtainSide");
    trailer->setTag("Trailer");
    trailer->transform()->setPosition({1.75f, 0, 190});
    step();
    TrafficCar* c = spawner->cars()[0].get();
    c->Place(road.northbound[0], 80);
    c->gameObject()->SetActive(true);

    step(60 * 20);
    const float trailerRear = 190 - spawner->trailerLength / 2;
    EXPECT_LT(c->speed(), 0.05f);
    EXPECT_NEAR(trailerRear - (c->transform()->position().z + c->frontReach()), c->minGap, 0.5f);
}

TEST_F(Spawner, RefreshPutsACarBackOnItsLaneStandingWithItsTrailerBehind) {
    auto road = traffic_fixture::MakeStraightRoad(2, 100);
    TrafficCar* semi = engine::Instantiate(MakeTemplate("Semi", true, true));
    semi->Place(road.northbound[0], 40);
    const Vector3 onLane = semi->transform()->position();
    const Vector3 trailerOnLane = semi->trailer->transform()->position();
    EXPECT_EQ(onLane, Vector3(1.75f, 0, 40));
    EXPECT_NEAR(trailerOnLane.z, 40 - semi->trailerOffset, 1e-3f);

    // Knocked about (a crash, a truck swap): the reset puts it back as it was placed.
    semi->transform()->SetPositionAndRotation({30, 2, 10}, engine::Quaternion::Euler(0, 90, 20));
    semi->Refresh();
    EXPECT_EQ(semi->speed(), 0);
    EXPECT_LT(Vector3::Distance(semi->transform()->position(), onLane), 1e-3f);
    EXPECT_GT(semi->transform()->forward().z, 0.999f);
    EXPECT_LT(Vector3::Distance(semi->trailer->transform()->position(), trailerOnLane), 1e-3f);
    EXPECT_TRUE(semi->onRoad());

    // A car on no lane goes back to the pool for the spawner; one in the pool stays there.
    TrafficCar* stray = engine::Instantiate(MakeTemplate("Sedan", false, false));
    stray->Refresh();
    EXPECT_FALSE(stray->gameObject()->activeSelf());
    stray->Refresh();
    EXPECT_FALSE(stray->gameObject()->activeSelf());
}
