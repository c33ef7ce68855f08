// The plazas on the game's own content as traffic and the autopilot cross them: the traffic
// lanes keep off the yards, and the autopilot's ways round keep off the depots' buildings,
// which stop a truck as a wall does.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/autopilot/targets.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/custom.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::Prefs;
using namespace game::autopilot;

constexpr float Clear = 4;  // metres from a building to the middle of the truck's way, at least

class PlazaWays : public testing_support::EngineTest {};

// Traffic drives across a plaza clear of where trucks stand and work: the trailer waiting
// at its spawn, the ground before it where a truck lines up to back under it, and the bay.
TEST_F(PlazaWays, TrafficLanesKeepOffTheWaitingTrailerAndTheDeliveryBay) {
    ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
    step();
    struct Spot {
        Vector3 at;
        float room;
        std::string what;
    };
    std::vector<Spot> spots;
    for (const auto& c : game::Custom::AllCities) {
        const std::string city(c.english);
        const Transform* trailer = game::SceneObject("Areas/SpawnPoints/" + city + "/TrailerSpawn")->transform();
        spots.push_back({trailer->position(), 15, city + "'s trailer"});
        spots.push_back({trailer->position() + trailer->forward() * 22.0f, 12, "the ground before " + city + "'s trailer"});
        spots.push_back({game::SceneObject("Areas/DeliverAreas/" + city + "/ParkPoint")->transform()->position(), 20,
                         city + "'s bay"});
    }
    int lanes = 0;
    for (Transform* region : Scene::Find("Map")->transform()->children())
        for (const char* side : {"Lanes/Forward", "Lanes/Backward"}) {
            Transform* lane = region->Find(side);
            if (!lane) continue;
            ++lanes;
            for (int i = 0; i + 1 < lane->childCount(); ++i) {
                const Vector3 a = lane->GetChild(i)->position(), b = lane->GetChild(i + 1)->position();
                for (float t = 0; t <= 1; t += 0.05f)
                    for (const Spot& s : spots) {
                        const Vector3 p = a + (b - a) * t;
                        const float d = std::hypot(p.x - s.at.x, p.z - s.at.z);
                        EXPECT_GE(d, s.room) << region->gameObject()->name() << " " << side << " passes " << s.what;
                        if (d < s.room) goto nextLane;
                    }
            }
        nextLane:;
        }
    EXPECT_GE(lanes, 28);
}

// The autopilot's ways round a plaza between the trailer and the depot keep off the depot's
// workshop and warehouse, both ways round.
TEST_F(PlazaWays, TheWaysRoundBetweenTrailerAndDepotKeepOffTheDepotsBuildings) {
    Prefs::FirstRun = false;
    ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
    step();
    for (const auto& c : game::Custom::AllCities) {
        const std::string a(c.english);
        const std::vector<DepotBuilding> buildings = DepotBuildings(a);
        ASSERT_FALSE(buildings.empty()) << a;
        Vector3 depot;
        ASSERT_TRUE(DepotPoint(a, depot));
        const Vector3 trailer = game::SceneObject("Areas/SpawnPoints/" + a + "/TrailerSpawn")->transform()->position();
        for (bool longWay : {false, true})
            for (auto [start, end, what] : {std::tuple{trailer, depot, "trailer to depot"}, {depot, trailer, "depot to trailer"}}) {
                std::vector<Vector3> round = AroundTheCentre(start, end, longWay);
                ASSERT_FALSE(round.empty()) << a << " " << what;
                // The last stretch into the depot's marker is the yard itself.
                if (end == depot) round.resize(round.size() * 4 / 5);
                const Path way(round);
                for (float d = 0; d < way.length(); d += 2) {
                    const Vector3 p = way.PointAt(d);
                    for (const DepotBuilding& b : buildings)
                        if (b.distance(p) < Clear) {
                            ADD_FAILURE() << a << " " << what << (longWay ? " the long way" : "") << " runs into a depot building at "
                                          << p.x << ", " << p.z;
                            goto nextWay;
                        }
                }
            nextWay:;
            }
    }
}

}  // namespace
