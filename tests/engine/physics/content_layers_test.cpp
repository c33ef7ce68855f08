// The physics layers of the game's own content: every trigger the truck sets off (regions,
// city zones, depots, delivery areas) still sees it by its tags; road traffic passes
// through the big ones (regions and city zones) without making a pair, and is still seen
// by depots and delivery areas, where anything leaving counts.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;

// Writes "Enter:<tag>@<layer>" for each collider coming in.
class Arrivals : public Component {
public:
    std::vector<std::string> log;
    void OnTriggerEnter(Collider* other) override {
        log.push_back("Enter:" + other->gameObject()->tag() + "@" + LayerMask::LayerToName(other->gameObject()->layer()));
    }
    bool saw(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
    bool sawLayer(const std::string& layer) const {
        return std::any_of(log.begin(), log.end(), [&](const std::string& e) { return e.ends_with("@" + layer); });
    }
};

class ContentLayers : public testing_support::EngineTest {
protected:
    void SetUp() override {
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        for (const char* path : {"Map/LoadMap/BerlinLoad", "Areas/Cities/Berlin", "Map/Cities/Berlin/BerlinRepair/Jobs",
                                 "Areas/DeliverAreas/Berlin"}) {
            GameObject* zone = Scene::Find(path);
            ASSERT_NE(zone, nullptr) << path;
            zones.push_back(zone->AddComponent<Arrivals>());
        }
        step(5);
        truck = Scene::Find("Truck/Renault");
        ASSERT_NE(truck, nullptr);
    }
    void moveTruckTo(const GameObject* zone) {
        Vector3 at = zone->transform()->position();
        truck->transform()->setPosition({at.x, 0.8f, at.z});
        step(5);
    }
    std::vector<Arrivals*> zones;  // region, city, depot, delivery area
    GameObject* truck = nullptr;
};

TEST_F(ContentLayers, TheZonesSeeTheTruckByItsTags) {
    EXPECT_TRUE(zones[0]->saw("Enter:Player@Default")) << "the truck starts in Berlin's region";
    EXPECT_TRUE(zones[1]->saw("Enter:Player@Default")) << "and in its city zone";
    moveTruckTo(zones[2]->gameObject());
    EXPECT_TRUE(zones[2]->saw("Enter:PlayerTraffic@Default")) << "the depot";
    moveTruckTo(zones[3]->gameObject());
    EXPECT_TRUE(zones[3]->saw("Enter:PlayerTraffic@Default")) << "the delivery area";
    const int zonesLayer = LayerMask::NameToLayer("Zones");
    EXPECT_EQ(zones[0]->gameObject()->layer(), zonesLayer);
    EXPECT_EQ(zones[1]->gameObject()->layer(), zonesLayer);
}

TEST_F(ContentLayers, TrafficPassesThroughTheRegionAndCityZonesUnseen) {
    const int traffic = LayerMask::NameToLayer("Traffic");
    ASSERT_GE(traffic, 8);
    ASSERT_TRUE(Physics::GetIgnoreLayerCollision(traffic, LayerMask::NameToLayer("Zones")));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(traffic, 0)) << "traffic still meets the player's rig";
    for (const char* path : {"Ground", "Map/Cities/Berlin/Plaza", "Map/BerlinToLeipzig/Road"}) {
        GameObject* under = Scene::Find(path);
        ASSERT_NE(under, nullptr) << path;
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(traffic, under->layer())) << path << ": nothing to test under the cars";
    }
    int cars = 0;
    for (const char* model : {"Traffic/Sedan", "Traffic/Hatchback", "Traffic/Van", "Traffic/Lorry"}) {
        GameObject* original = Resources::Load(model);
        ASSERT_NE(original, nullptr) << model;
        // One in the depot and one in the delivery area, both inside the region and the city zone.
        for (int z : {2, 3}) {
            GameObject* car = Instantiate(original, zones[size_t(z)]->transform()->position(), Quaternion::identity());
            for (const Collider* c : car->GetComponentsInChildren<Collider>(true))
                EXPECT_EQ(c->gameObject()->layer(), traffic) << model << " " << c->gameObject()->path();
            ++cars;
        }
    }
    step(5);
    EXPECT_EQ(cars, 8);
    EXPECT_FALSE(zones[0]->sawLayer("Traffic")) << "the region";
    EXPECT_FALSE(zones[1]->sawLayer("Traffic")) << "the city zone";
    EXPECT_TRUE(zones[2]->sawLayer("Traffic")) << "the depot";
    EXPECT_TRUE(zones[3]->sawLayer("Traffic")) << "the delivery area";
    EXPECT_EQ(errors(), 0);
}

}  // namespace
