// The menu's endless road: pieces scroll back and start again, traffic overtakes one car at a
// time.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/world/move_road.h"
#include "packages/traffic/traffic_car.h"
#include "tests/support/fixture.h"

namespace menus_test {
namespace {

using engine::GameObject;
using game::MoveRoad;

class Road : public testing_support::EngineTest {
protected:
    Road() {
        GameObject* bg = GameObject::Create("Bg");
        road = bg->AddComponent<MoveRoad>();
        GameObject::Create("Traffic")->transform()->SetParent(bg->transform(), false);
        piece = GameObject::Create("Road1")->transform();
        piece->SetParent(bg->transform(), false);
        piece->setLocalPosition({0, 0, 83});
        road->roads = {piece};
        // A traffic template that would drive and collide if left as it is.
        GameObject* car = GameObject::Create("Car");
        car->AddComponent<traffic::TrafficCar>();  // it makes its own body and boxes
        car->SetActive(false);
        road->traffic = {car->transform(), car->transform()};
    }
    MoveRoad* road;
    engine::Transform* piece;
};

TEST_F(Road, ARoadPieceTakes249SecondsToPassAndStartsAgain) {
    step();  // Start: the copies are made
    road->StopAllCoroutines();
    piece->setLocalPosition({0, 0, 83});
    for (int i = 0; i < 498; ++i) road->Step(0.5f);
    EXPECT_NEAR(piece->localPosition().z, -166, 1e-2);
    piece->setLocalPosition({3, 2, piece->localPosition().z});
    road->Step(0.5f);
    EXPECT_FLOAT_EQ(piece->localPosition().x, 0) << "recycling puts it back on the road's line";
    EXPECT_FLOAT_EQ(piece->localPosition().y, 0);
    EXPECT_NEAR(piece->localPosition().z, 82.5f, 1e-3);
}

TEST_F(Road, TrafficCopiesAreStillModelsAndOnlyOneDrivesAtATime) {
    step();
    road->StopAllCoroutines();
    ASSERT_EQ(road->trafficSpawned.size(), 2u);
    for (const auto& copy : road->trafficSpawned) {
        EXPECT_EQ(copy->parent()->gameObject()->name(), "Traffic");
        EXPECT_FALSE(copy->gameObject()->activeSelf());
        EXPECT_EQ(copy->gameObject()->GetComponent<traffic::TrafficCar>(), nullptr);
        EXPECT_EQ(copy->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_TRUE(copy->gameObject()->GetComponentsInChildren<engine::Collider>(true).empty());
    }
    int starts = 0, most = 0;
    bool wasRunning = false;
    for (int i = 0; i < 30000; ++i) {
        road->Step(1.0f / 60);
        int driving = 0;
        for (const auto& copy : road->trafficSpawned) driving += copy->gameObject()->activeSelf();
        most = std::max(most, driving);
        if (road->isTrafficRunning && !wasRunning) {
            ++starts;
            EXPECT_FLOAT_EQ(road->selectedTraffic->localPosition().z, -60);
        }
        wasRunning = road->isTrafficRunning;
    }
    EXPECT_EQ(most, 1);
    // A pass takes 80 / 15 s (320 steps); between passes one start in a thousand steps.
    EXPECT_GT(starts, 10);
    EXPECT_LT(starts, 40);
}

}  // namespace
}  // namespace menus_test
