// Trigger volumes and collisions as the behaviours hear of them.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/content/project_settings.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_scene.h"

using namespace physics_test;

namespace {
// The runner's velocity carries it when it is dynamic, while run() has to move a kinematic one by
// hand. Both advance 0.1 m a step (5 m/s × 0.02 s), so a test can use the same step counts for
// either kind.
class Events : public PhysicsTest {
protected:
    // A body gliding through a 4 m gate along x at 5 m/s, without gravity.
    GameObject* runner(bool kinematic) {
        // The 1 m box touches a 4 m gate at the origin when its centre is at x = -2.5, about 25
        // steps in, and is clear of it at x = 2.5, about 75 steps in.
        GameObject* r = box("Runner", {-5, 1, 0});
        auto* rb = r->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->isKinematic = kinematic;
        rb->velocity = {5, 0, 0};
        return r;
    }
    // Call it once per stretch of travel; the body keeps its place between calls, so run(r, 40)
    // followed by run(r, 60) covers the same way as run(r, 100).
    void run(GameObject* r, int n) {
        for (int i = 0; i < n; ++i) {
            auto* rb = r->GetComponent<Rigidbody>();
            // The target is worked out from where the last step left the body, so it has to be
            // given again before each step. Without it a kinematic runner would stand still.
            if (rb->isKinematic) rb->MovePosition(r->transform()->position() + Vector3{0.1f, 0, 0});
            steps(1);
        }
    }
};
}  // namespace

TEST_F(Events, ABodyPassingThroughATriggerEntersAndLeavesOnce) {
    for (bool kinematic : {false, true}) {
        GameObject* gate = trigger("Gate", {0, 1, 0}, {4, 4, 4});
        auto* gateLog = gate->AddComponent<Listener>();
        GameObject* r = runner(kinematic);
        auto* runnerLog = r->AddComponent<Listener>();
        // 100 steps are 10 m, from x = -5 to about 5, well past the point where the box leaves the
        // gate.
        run(r, 100);
        EXPECT_GT(r->transform()->position().x, 4.5f);
        EXPECT_EQ(gateLog->log, (std::vector<std::string>{"Enter:Runner", "Exit:Runner"})) << "kinematic " << kinematic;
        EXPECT_EQ(runnerLog->log, (std::vector<std::string>{"Enter:Gate", "Exit:Gate"}));
        // 5 m through the gate at 0.1 m a step is about 50 steps inside.
        EXPECT_NEAR(gateLog->stays, 48, 3);
        // Both objects go at once, before the second pass. A gate left over from the dynamic pass
        // would stand in the same place as the new one and add its own entries to the next
        // runner's log.
        DestroyImmediate(gate);
        DestroyImmediate(r);
    }
}

// A turned trigger is its box, not the box around it: a body in the corner of its bounds
// stays out until it reaches the volume itself, and leaves when it goes back.
TEST_F(Events, ATurnedTriggerIsEnteredWhereItsBoxIsNotItsBounds) {
    // Turned by 45 degrees, the bar's long side lies along the line x = z, and its bounds reach
    // (0.5 + 5) × 0.707 ≈ 3.9 m along x and z.
    GameObject* bar = trigger("Bar", {0, 1, 0}, {1, 4, 10});
    bar->transform()->setRotation(Quaternion::Euler(0, 45, 0));
    auto* barLog = bar->AddComponent<Listener>();
    GameObject* r = runner(true);
    // (3, -3) is inside those bounds but about 4.2 m from the bar's long axis, while the bar is
    // only 0.5 m thick to each side. The runner is tilted as well, so neither of the two boxes
    // lines up with the world axes.
    r->transform()->SetPositionAndRotation({3, 1, -3}, Quaternion::Euler(30, 10, 0));
    steps(3);
    EXPECT_TRUE(barLog->log.empty());
    // (2.5, 2.5) lies on the long axis, about 3.5 m from the middle of a bar that reaches 5 m, so
    // here the volumes really overlap.
    r->transform()->setPosition({2.5f, 1, 2.5f});
    steps(3);
    r->transform()->setPosition({3, 1, -3});
    steps(3);
    EXPECT_EQ(barLog->log, (std::vector<std::string>{"Enter:Runner", "Exit:Runner"}));
}

// The sensor has no Rigidbody of its own and so rides on the truck's. The truck's object hears for
// every collider of its body, the sensor's object only for its own.
TEST_F(Events, TriggersOnAChildReachTheBodysObjectToo) {
    GameObject* zone = trigger("CityZone", {0, 1, 0}, {4, 4, 4});
    zone->AddComponent<Listener>();
    GameObject* truck = runner(false);
    auto* truckLog = truck->AddComponent<Listener>();
    GameObject* sensor = GameObject::Create("ConnectCollider");
    sensor->transform()->SetParent(truck->transform(), false);
    sensor->AddComponent<SphereCollider>()->isTrigger = true;
    auto* sensorLog = sensor->AddComponent<Listener>();
    // 30 steps bring the truck's centre to about x = -2 and its front to -1.5, past the zone's
    // face at -2 but far from the other side, so no Exit is expected.
    run(truck, 30);
    // The body's own box and the riding trigger both enter.
    EXPECT_EQ(truckLog->log, (std::vector<std::string>{"Enter:CityZone", "Enter:CityZone"}));
    EXPECT_EQ(sensorLog->log, (std::vector<std::string>{"Enter:CityZone"}));
}

TEST_F(Events, DeactivatingOrDestroyingAnObjectInsideATriggerIsAnExit) {
    GameObject* zone = trigger("Depot", {0, 1, 0}, {4, 4, 4});
    auto* log = zone->AddComponent<Listener>();
    GameObject* a = box("TruckA", {0, 1, 0});
    // At 1.2 m apart the two 1 m boxes leave a 0.2 m gap and do not push each other about.
    GameObject* b = box("TruckB", {1.2f, 1, 0});
    // There is no ground in this scene; with gravity on, the boxes would drop away from where they
    // were put.
    for (GameObject* g : {a, b}) g->GetComponent<Rigidbody>()->useGravity = false;
    steps(2);
    a->SetActive(false);
    Destroy(b);
    // The exits are only looked for after further steps. The log is compared in order, so TruckA
    // coming before TruckB is part of what is checked.
    steps(2);
    EXPECT_EQ(log->log, (std::vector<std::string>{"Enter:TruckA", "Enter:TruckB", "Exit:TruckA", "Exit:TruckB"}));
    a->SetActive(true);
    steps(2);
    // Switching the object on again inside the zone counts as a fresh arrival, although it never
    // moved.
    EXPECT_EQ(log->log.back(), "Enter:TruckA");
}

TEST_F(Events, AStaticTriggerIgnoresStaticGeometry) {
    // A mass of 0 makes box() leave out the Rigidbody. The wall stands in the middle of the zone,
    // so only the lack of a body on either side keeps the pair silent.
    box("Wall", {0, 1, 0}, {1, 1, 1}, 0);
    auto* log = trigger("Zone", {0, 1, 0}, {4, 4, 4})->AddComponent<Listener>();
    steps(3);
    EXPECT_TRUE(log->log.empty());
}

TEST_F(Events, ACollisionReportsTheRelativeVelocityOfTheBodies) {
    // The wall's face is at x = 4.5 and the bumper's starts at 0.5. At 8 m/s, or 0.16 m a step,
    // the 4 m between them take 25 of the 60 steps.
    GameObject* wall = box("Wall", {5, 1, 0}, {1, 4, 4}, 0);
    auto* wallLog = wall->AddComponent<Listener>();
    // The car's box sits on a child: the car's root hears of the crash too.
    GameObject* car = GameObject::Create("Car");
    car->transform()->setPosition({0, 1, 0});
    auto* rb = car->AddComponent<Rigidbody>();
    rb->mass = 1000;
    rb->useGravity = false;
    rb->velocity = {8, 0, 0};
    GameObject* bumper = GameObject::Create("Bumper");
    bumper->transform()->SetParent(car->transform(), false);
    bumper->AddComponent<BoxCollider>();
    auto* carLog = car->AddComponent<Listener>();
    auto* bumperLog = bumper->AddComponent<Listener>();
    steps(60);
    // One hit in all 60 steps: contact that goes on after the crash must not be reported as a new
    // one. The assertion also guards the hits[0] reads below.
    ASSERT_EQ(carLog->hits.size(), 1u);
    EXPECT_EQ(carLog->log[0], "Hit:Wall");
    EXPECT_EQ(bumperLog->log, (std::vector<std::string>{"Hit:Wall"}));
    EXPECT_NEAR(carLog->hits[0].relativeVelocity.x, -8.0f, 0.2f) << "the wall comes at the car";
    // The rigidbody in a report is the other side's, and a static wall has none.
    EXPECT_EQ(carLog->hits[0].rigidbody, nullptr);
    ASSERT_FALSE(carLog->hits[0].contacts.empty());
    // The normal points from the other collider towards the one being told, so the car gets -x
    // from a wall ahead of it.
    EXPECT_NEAR(carLog->hits[0].contacts[0].normal.x, -1.0f, 1e-3f);
    ASSERT_EQ(wallLog->hits.size(), 1u);
    EXPECT_NEAR(wallLog->hits[0].relativeVelocity.magnitude(), 8.0f, 0.2f);
    EXPECT_EQ(wallLog->hits[0].rigidbody, rb);
    // The wall is given the body from the car's root but the object from the collider that was
    // struck, which is the child.
    EXPECT_EQ(wallLog->hits[0].gameObject, bumper);
}

// The boxes start 5 m apart face to face and close at 10 m/s, so they meet after about 25 steps.
// The velocity is the other body's less one's own: for A that is -6 - 4 = -10.
TEST_F(Events, TwoMovingBodiesMeetAtTheSumOfTheirSpeeds) {
    GameObject* a = box("A", {-3, 1, 0});
    GameObject* b = box("B", {3, 1, 0});
    for (auto [g, v] : {std::pair{a, 4.0f}, std::pair{b, -6.0f}}) {
        auto* rb = g->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->velocity = {v, 0, 0};
    }
    auto* log = a->AddComponent<Listener>();
    steps(60);
    ASSERT_EQ(log->hits.size(), 1u);
    EXPECT_NEAR(log->hits[0].relativeVelocity.x, -10.0f, 0.3f);
}

// The car is only ever moved through its transform, so its speed has to come from the change of
// position: 0.2 m in a 0.02 s step is 10 m/s.
TEST_F(Events, AKinematicCarDrivenByItsTransformHitsWithItsSpeed) {
    GameObject* car = box("Traffic", {-4, 1, 0}, {1, 1, 1}, 1000);
    car->GetComponent<Rigidbody>()->isKinematic = true;
    GameObject* crate = box("Crate", {0, 1, 0});
    crate->GetComponent<Rigidbody>()->useGravity = false;
    auto* log = crate->AddComponent<Listener>();
    for (int i = 0; i < 60; ++i) {
        car->transform()->setPosition(car->transform()->position() + Vector3{0.2f, 0, 0});  // 10 m/s
        steps(1);
    }
    ASSERT_EQ(log->hits.size(), 1u);
    EXPECT_NEAR(log->hits[0].relativeVelocity.x, 10.0f, 0.5f);
    EXPECT_GT(crate->GetComponent<Rigidbody>()->velocity.x, 5.0f) << "knocked along, not squeezed aside";
    // Put somewhere far away, it is there at once and touches nothing on the way.
    car->transform()->setPosition({500, 1, 0});
    steps(1);
    // The car had reached x = 8. Read as motion, the jump to 500 would be 492 m in one step, or
    // 24,600 m/s, so a leap like this must leave the velocity at zero.
    EXPECT_NEAR(car->GetComponent<Rigidbody>()->velocity.x, 0.0f, 1e-3f);
}

TEST_F(Events, AnExceptionInAHandlerIsLoggedAndTheStepGoesOn) {
    struct Throws : Component {
        void OnTriggerEnter(Collider*) override { throw std::runtime_error("bad trigger"); }
    };
    GameObject* zone = trigger("Zone", {0, 1, 0}, {4, 4, 4});
    // The throwing component is added ahead of the listener on the same object, so the listener's
    // entry shows that the exception ended one handler and not the whole delivery.
    zone->AddComponent<Throws>();
    auto* log = zone->AddComponent<Listener>();
    GameObject* crate = box("Crate", {0, 1, 0});
    crate->GetComponent<Rigidbody>()->useGravity = false;
    steps(2);
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(Debug::contains("bad trigger"));
    EXPECT_EQ(log->log, (std::vector<std::string>{"Enter:Crate"}));
}

namespace {

// Hears a trigger come and go, and nothing while it stays.
class ComingAndGoing : public Component {
public:
    std::vector<std::string> log;
    void OnTriggerEnter(Collider* other) override { log.push_back("Enter:" + other->gameObject()->name()); }
    void OnTriggerExit(Collider* other) override { log.push_back("Exit:" + other->gameObject()->name()); }
};

// The ignore matrix belongs to the whole process and not to a scene, so the destructor clears
// every pair. It runs even when an ASSERT ends the test early, which keeps these rules from
// leaking into later tests.
class LayerMatrix : public Events {
protected:
    ~LayerMatrix() override {
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, false);
    }
    // Reads a project file with these contents from a folder of its own.
    static void readProject(const std::string& json) {
        // The process id keeps test programs running side by side out of each other's folders.
        auto dir = std::filesystem::temp_directory_path() / ("longhaul-matrix-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the settings are read from it.
        std::ofstream(dir / "project.json") << json;
        ReadProjectSettings(dir.string());
        std::filesystem::remove_all(dir);
    }
};

}  // namespace

TEST_F(LayerMatrix, TheProjectFilesMatrixLetsTrafficThroughZonesTheTruckSetsOff) {
    readProject(R"({"layers": [{"layer": 12, "name": "MatrixTraffic"}, {"layer": 13, "name": "MatrixZones"}],
                    "ignoreLayerCollisions": [{"layer": "MatrixTraffic", "with": ["MatrixTraffic", "MatrixZones"]}]})");
    // The file names the pair from the traffic side only; asking with the layers swapped checks
    // that the matrix holds both ways.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(13, 12));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 12));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(12, 0)) << "traffic still meets the truck";
    GameObject* zone = trigger("Zone", {0, 1, 0}, {4, 4, 4});
    zone->setLayer(13);
    auto* zoneLog = zone->AddComponent<Listener>();
    // Traffic has to go first: both runners share zoneLog, which must still be empty when layer 12
    // is done.
    for (int layer : {12, 0}) {
        GameObject* r = runner(true);
        r->setLayer(layer);
        int mostPairs = 0;
        // The pairs are counted after each single step, because by the end of the run the body is
        // out of the zone and the count is back to zero.
        for (int i = 0; i < 100; ++i) {
            run(r, 1);
            mostPairs = std::max(mostPairs, static_cast<int>(PhysicsWorld::get().touchingTriggerPairs()));
        }
        if (layer == 12) {
            EXPECT_TRUE(zoneLog->log.empty()) << "a traffic car passes unseen";
            EXPECT_EQ(mostPairs, 0) << "and makes no pair to test";
        } else {
            EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"Enter:Runner", "Exit:Runner"}));
            EXPECT_EQ(mostPairs, 1);
        }
        DestroyImmediate(r);
    }
}

TEST_F(LayerMatrix, AProjectFileReplacesTheMatrixOnlyWhenItGivesOne) {
    Physics::IgnoreLayerCollision(8, 9);
    readProject(R"({"layers": [{"layer": 8, "name": "MatrixProps"}]})");
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9)) << "no matrix in the file: kept";
    // This file defines no layers, so MatrixProps must still be known from the one before. The
    // unknown name is reported, yet Default from the same list still takes effect.
    readProject(R"({"ignoreLayerCollisions": [{"layer": "MatrixProps", "with": ["Default", "NoSuchLayer"]}]})");
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9)) << "the file's matrix replaces the old one";
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 8));
    EXPECT_GE(errors(), 1) << "an unknown layer name is reported";
}

TEST_F(Events, APairStayingPutReachesThoseWhoListenForItWhateverTheOtherSideHears) {
    GameObject* gate = trigger("Gate", {0, 1, 0}, {4, 4, 4});
    auto* gateLog = gate->AddComponent<ComingAndGoing>();
    GameObject* r = runner(true);
    auto* runnerLog = r->AddComponent<Listener>();
    // After 40 steps the runner is near x = -1, some 15 steps into the gate.
    run(r, 40);
    // A listener that arrives while the pair stays hears it from then on.
    auto* late = gate->AddComponent<Listener>();
    // The count so far is kept so that the late listener can be compared with the steps that the
    // runner's listener hears from here on.
    const int staysBefore = runnerLog->stays;
    ASSERT_GT(staysBefore, 5);
    run(r, 60);
    EXPECT_EQ(gateLog->log, (std::vector<std::string>{"Enter:Runner", "Exit:Runner"}));
    EXPECT_EQ(runnerLog->log, (std::vector<std::string>{"Enter:Gate", "Exit:Gate"}));
    EXPECT_NEAR(runnerLog->stays, 48, 3);
    EXPECT_NEAR(late->stays, runnerLog->stays - staysBefore, 1);
    // Joining midway brings no Enter for a pair that is already touching, but its Exit is still
    // heard.
    EXPECT_EQ(late->log, (std::vector<std::string>{"Exit:Runner"}));
}
