// Traffic in the physics world: a kinematic body that trigger volumes see pass, and the
// "Player Sensor" the rescue looks for when it clears a spot.
#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "packages/traffic/traffic_flow.h"
#include "tests/packages/traffic/road_fixture.h"
#include "tests/support/fixture.h"

using engine::Collider;
using engine::GameObject;
using engine::Vector3;
using traffic::TrafficCar;

namespace {
class TrafficPhysics : public testing_support::EngineTest {};

class DepotVolume : public engine::Component {
public:
    std::vector<std::string> seen;
    void OnTriggerEnter(Collider* other) override { seen.push_back("Enter:" + other->gameObject()->name()); }
    void OnTriggerExit(Collider* other) override { seen.push_back("Exit:" + other->gameObject()->name()); }
};
}  // namespace

TEST_F(TrafficPhysics, TheRescueFindsTheSensorsAndTriggerVolumesSeeTrafficPass) {
    auto road = traffic_fixture::MakeStraightRoad(2, 100);
    TrafficCar* semi = engine::Instantiate(traffic_fixture::MakeTemplate("Semi", true, true));
    semi->Place(road.northbound[0], 20);
    auto* body = semi->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);

    GameObject* depot = GameObject::Create("Jobs");
    depot->transform()->setPosition({0, 1, 100});
    auto* volume = depot->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {20, 4, 10};
    auto* log = depot->AddComponent<DepotVolume>();
    step();

    // Within 15 m of the car: its sensor, whose parent is the car the rescue switches off.
    const auto near = engine::Physics::OverlapSphere(semi->transform()->position() + Vector3{0, 0, 10}, 15);
    auto sensor = std::find_if(near.begin(), near.end(), [](Collider* c) { return c->gameObject()->name() == "Player Sensor"; });
    ASSERT_NE(sensor, near.end());
    EXPECT_TRUE((*sensor)->isTrigger);
    EXPECT_EQ((*sensor)->transform()->parent(), semi->transform());

    traffic::TrafficFlow flow;
    for (int i = 0; i < 60 * 8; ++i) {
        flow.Step({semi}, {}, 1.0f / 60);
        step();
    }
    EXPECT_GT(semi->transform()->position().z, 150);
    ASSERT_FALSE(log->seen.empty());
    EXPECT_EQ(log->seen.front().rfind("Enter:", 0), 0u);
    EXPECT_EQ(log->seen.back().rfind("Exit:", 0), 0u);
}
