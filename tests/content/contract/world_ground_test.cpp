// The land of the driving scene under the wheels: the roads' colliders lie where their asphalt
// is drawn as they rise and fall, at grades a loaded rig climbs, with lanes that run on without
// a step from one road to the next; the city blocks stop a truck; the land near the truck wears
// its detailed look as it drives and plain grass once left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "game/world/splat_change.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/press_area.h"
#include "packages/traffic/traffic_car.h"
#include "packages/traffic/traffic_lane.h"
#include "packages/traffic/traffic_spawner.h"
#include "tests/game/cockpit/main_scene_fixture.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;

class WorldGround : public testing_support::EngineTest {
protected:
    void SetUp() override {
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        step(2);
        map = Scene::Find("Map")->transform();
    }
    std::vector<Transform*> roads() const {
        std::vector<Transform*> out;
        for (Transform* r : map->children())
            if (r->gameObject()->name() != "Cities" && r->gameObject()->name() != "LoadMap") out.push_back(r);
        return out;
    }
    static std::vector<Vector3> points(Transform* lane) {
        std::vector<Vector3> out;
        for (Transform* p : lane->children()) out.push_back(p->position());
        return out;
    }
    // The top of what the wheels meet under p, on the road layer.
    static float surfaceUnder(Vector3 p) {
        RaycastHit hit;
        const std::uint32_t road = 1u << LayerMask::NameToLayer("Road");
        return Physics::Raycast(p + Vector3{0, 30, 0}, Vector3::down(), hit, 80, road) ? hit.point.y : -1000;
    }
    Transform* map = nullptr;
};

TEST_F(WorldGround, TheRoadsCollidersLieUnderTheirDrawnLanesAtGentleGrades) {
    float highest = 0;
    for (Transform* region : roads()) {
        SCOPED_TRACE(region->gameObject()->name());
        region->gameObject()->SetActive(true);
        step(1);
        for (const char* side : {"Lanes/Forward", "Lanes/Backward"}) {
            const std::vector<Vector3> lane = points(region->Find(side));
            ASSERT_GT(lane.size(), 10u);
            for (std::size_t i = 0; i + 1 < lane.size(); ++i) {
                const Vector3 a = lane[i], b = lane[i + 1];
                const float run = Vector2::Distance({a.x, a.z}, {b.x, b.z});
                if (run > 1) {
                    EXPECT_LE(std::fabs(b.y - a.y) / run, 0.04f) << "at " << a.x << ", " << a.z;
                }
                highest = std::max(highest, a.y);
                // Between the points too: the bed is straight boxes under a curving road.
                for (float t : {0.0f, 0.5f}) {
                    const Vector3 p = Vector3::Lerp(a, b, t);
                    EXPECT_NEAR(surfaceUnder(p), p.y, 0.06f) << "wheels on the drawn road at " << p.x << ", " << p.z;
                }
            }
        }
        // Off the verges the embankment carries a truck that leaves the road: half the
        // road's height 24 m out from its middle, falling to the country 110 m out.
        Transform* forward = region->Find("Lanes/Forward");
        Transform* backward = region->Find("Lanes/Backward");
        for (int i = 1; i + 1 < forward->childCount(); i += 7) {
            const Vector3 f = forward->GetChild(i)->position(), b = backward->GetChild(i)->position();
            const Vector3 middle = (f + b) * 0.5f;
            // The tunnel's hill rises over the level road there instead.
            if (Transform* tunnel = region->Find("Tunnel"); tunnel && Vector3::Distance(tunnel->position(), middle) < 150) continue;
            Vector3 right = f - b;
            right.y = 0;
            right = right.normalized();
            for (float side : {-1.0f, 1.0f}) {
                EXPECT_NEAR(surfaceUnder(middle + right * (24 * side)), middle.y * 0.5f, 0.4f) << "at " << middle.x << ", " << middle.z;
                EXPECT_NEAR(surfaceUnder(middle + right * (60 * side)), std::max(0.0f, middle.y * 0.5f * 50 / 86), 0.4f);
            }
        }
        region->gameObject()->SetActive(false);
    }
    EXPECT_GT(highest, 5) << "the roads rise over the land";
}

TEST_F(WorldGround, LanesRunOnFromRoadToRoadWithoutAStep) {
    for (Transform* region : roads())
        for (const char* side : {"Lanes/Forward", "Lanes/Backward"}) {
            auto* lane = region->Find(side)->gameObject()->GetComponent<traffic::TrafficLane>();
            ASSERT_NE(lane, nullptr);
            const Vector3 end = lane->path().points().back();
            for (const auto& next : lane->next) {
                ASSERT_TRUE(next.get()) << region->gameObject()->name() << " " << side;
                const Vector3 start = next->path().points().front();
                // They meet in the city's level middle, a lane's width apart at most.
                EXPECT_NEAR(end.y, start.y, 0.01f);
                EXPECT_NEAR(end.y, 0, 0.01f);
                EXPECT_LT(Vector3::Distance(end, start), 8.5f);
            }
        }
}

TEST_F(WorldGround, CityBlocksAreSolidToTheTruckAndPassedByTraffic) {
    const int props = LayerMask::NameToLayer("Props");
    ASSERT_GE(props, 8);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("Traffic"), props));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, props)) << "the truck's colliders are on Default";
    Transform* blocks = map->Find("Cities/Berlin/Buildings");
    ASSERT_NE(blocks, nullptr);
    ASSERT_GT(blocks->childCount(), 20);
    for (Transform* b : blocks->children()) {
        auto* box = b->gameObject()->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr) << b->gameObject()->name();
        EXPECT_FALSE(box->isTrigger);
        EXPECT_EQ(b->gameObject()->layer(), props);
        // From the ground to the roof.
        EXPECT_NEAR(box->bounds().min().y, 0, 0.01f);
        EXPECT_GT(box->bounds().max().y, 6);
    }
}

TEST_F(WorldGround, TheLandNearTheTruckWearsItsDetailAndPlainGrassOnceLeftBehind) {
    Transform* region = map->Find("BerlinToLeipzig");
    ASSERT_NE(region, nullptr);
    GameObject* probe = Scene::Find("Truck/Renault/GroundDetail");
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(probe->GetComponent<game::CheckSplat>(), nullptr);
    Transform* land = region->Find("Land");
    ASSERT_NE(land, nullptr);
    std::vector<Renderer*> pieces;
    for (Transform* p : land->children())
        if (p->gameObject()->GetComponent<game::SplatChange>()) pieces.push_back(p->gameObject()->GetComponent<Renderer>());
    ASSERT_GT(pieces.size(), 6u);
    auto material = [](Renderer* r) { return r->sharedMaterials.at(0)->name(); };
    for (Renderer* r : pieces) EXPECT_EQ(r->gameObject()->layer(), LayerMask::NameToLayer("GroundDetail"));

    // Down the road to Leipzig, the volume riding on the truck.
    const std::vector<Vector3> lane = points(region->Find("Lanes/Forward"));
    GameObject* truck = Scene::Find("Truck/Renault");
    ASSERT_NE(truck, nullptr);
    truck->GetComponent<Rigidbody>()->isKinematic = true;
    auto driveTo = [&](std::size_t i) {
        truck->transform()->SetPositionAndRotation(lane[i] + Vector3{0, 0.8f, 0},
                                                   Quaternion::LookRotation(lane[i + 1] - lane[i], Vector3::up()));
        step(30);
        const Vector3 camera = probe->transform()->position();
        EXPECT_LT(Vector2::Distance({camera.x, camera.z}, {lane[i].x, lane[i].z}), 1) << "the volume came along";
    };
    // How far the piece's volume is from a point, on the ground.
    auto away = [](Renderer* r, Vector3 at) {
        const Bounds b = r->gameObject()->GetComponent<BoxCollider>()->bounds();
        const float dx = std::max({b.min().x - at.x, 0.0f, at.x - b.max().x});
        const float dz = std::max({b.min().z - at.z, 0.0f, at.z - b.max().z});
        return std::hypot(dx, dz);
    };
    driveTo(12);
    int detailed = 0;
    for (Renderer* r : pieces) {
        detailed += material(r) == "MeadowDetail";
        if (away(r, lane[12]) > 200) {
            EXPECT_EQ(material(r), "Grass") << "far off stays plain";
        }
    }
    EXPECT_GE(detailed, 1);
    Renderer* first = nullptr;
    for (Renderer* r : pieces)
        if (material(r) == "MeadowDetail") first = first ? first : r;
    ASSERT_NE(first, nullptr);
    driveTo(lane.size() / 2);
    EXPECT_EQ(material(first), "Grass") << "left behind";
    EXPECT_EQ(errors(), 0);
}

}  // namespace

namespace {

using namespace engine;
using game::Prefs;

class LoadedClimb : public cockpit_test::MainSceneTest {};

// The steepest climb of the map's roads, for the weakest tractor with the heaviest trailer.
TEST_F(LoadedClimb, TheHeaviestRigClimbsTheSteepestGradeOfTheMap) {
    if (!cc->engineRunning) db->OnClick("StartEngine");
    Prefs::Job::JobID = 1;
    Prefs::Job::Name = std::string("Overweight");
    Prefs::Job::From = std::string("Berlin");
    Prefs::Job::To = std::string("Leipzig");
    auto* init = Scene::FindWithTag("MainCamera")->GetComponent<game::Init>();
    init->SpawnTrailer();
    ASSERT_TRUE(init->trailerTransform);
    frames(5);
    db->OnClick("ConnectTrailer");
    ASSERT_TRUE(Prefs::IsTrailerContacted);
    frames(20);
    GameObject* trailer = init->trailerTransform->gameObject();

    // Where a lane climbs most over 200 m, and the level road 60 m before its foot.
    Transform* steepest = nullptr;
    std::size_t foot = 0;
    float best = 0;
    for (Transform* region : Scene::Find("Map")->transform()->children()) {
        Transform* lane = region->Find("Lanes/Forward");
        if (!lane) continue;
        for (int i = 2; i + 5 < lane->childCount(); ++i) {
            const Vector3 a = lane->GetChild(i)->position(), b = lane->GetChild(i + 5)->position();
            const float grade = (b.y - a.y) / Vector2::Distance({a.x, a.z}, {b.x, b.z});
            if (grade > best) best = grade, steepest = lane, foot = std::size_t(i);
        }
    }
    ASSERT_NE(steepest, nullptr);
    EXPECT_GT(best, 0.025f) << "a real climb";
    steepest->parent()->parent()->gameObject()->SetActive(true);
    auto point = [&](std::size_t i) { return steepest->GetChild(int(i))->position(); };
    while (foot > 1 && point(foot).y - point(foot - 1).y > 0.05f) --foot;
    const Vector3 start = point(foot - 1), ahead = point(foot);
    const Quaternion heading = Quaternion::LookRotation(Vector3{ahead.x - start.x, 0, ahead.z - start.z}, Vector3::up());
    // The rig turned and moved as one, so the hitch keeps its shape.
    const Vector3 pivot = truck->transform()->position();
    const Quaternion turn = heading * Quaternion::Inverse(truck->transform()->rotation());
    for (GameObject* part : {truck, trailer}) {
        Transform* t = part->transform();
        t->SetPositionAndRotation(start + Vector3{0, 0.8f, 0} + turn * (t->position() - pivot), turn * t->rotation());
        auto* body = part->GetComponent<Rigidbody>();
        body->velocity = Vector3::zero();
        body->angularVelocity = Vector3::zero();
    }
    // The road to itself: the climb is the rig's, not the traffic's.
    for (auto* spawner : Scene::FindObjectsOfType<traffic::TrafficSpawner>()) spawner->setEnabled(false);
    for (auto* car : Scene::FindObjectsOfType<traffic::TrafficCar>()) car->gameObject()->SetActive(false);
    frames(20);
    float crest = 0;
    for (std::size_t i = foot; i < foot + 20 && int(i) < steepest->childCount(); ++i) crest = std::max(crest, point(i).y);
    const float from = truck->transform()->position().y, over = crest - start.y - 0.5f;
    mobile->gasButton->pressing = true;
    // Over the crest of that hill within a minute from standing, still going at a fair pace.
    const int took = until([&] { return truck->transform()->position().y - from > over; }, 60 * 50);
    EXPECT_LT(took, 60 * 50) << "up the hill";
    EXPECT_GT(cc->speed, 25) << "and on over it";
}

}  // namespace
