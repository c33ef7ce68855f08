// Bodies fall, rest, follow their transforms and leave the world with their objects.
#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_scene.h"

using namespace physics_test;

namespace {
class Bodies : public PhysicsTest {};
}  // namespace

TEST_F(Bodies, ADroppedBoxComesToRestOnTheGround) {
    ground();
    GameObject* crate = box("Crate", {0, 3, 0});
    steps(150);
    // The ground's surface is at height 0, so a box one unit high rests with its centre at 0.5.
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(crate->GetComponent<Rigidbody>()->velocity.magnitude(), 0.05f);
}

TEST_F(Bodies, TimeScaleZeroFreezesTheWorld) {
    GameObject* crate = box("Crate", {0, 10, 0});
    // Lets the crate pick up speed first, so the frozen velocity compared below is not simply
    // zero.
    steps(10);
    float y = crate->transform()->position().y;
    Vector3 v = crate->GetComponent<Rigidbody>()->velocity;
    Time::setTimeScale(0);
    steps(50);
    // Exact equality is meant: with time stopped no physics step runs, so nothing may change even
    // slightly.
    EXPECT_EQ(crate->transform()->position().y, y);
    EXPECT_EQ(crate->GetComponent<Rigidbody>()->velocity, v);
    Time::setTimeScale(1);
    steps(1);
    EXPECT_LT(crate->transform()->position().y, y);
}

TEST_F(Bodies, SettingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
    GameObject* crate = box("Crate", {0, 10, 0});
    auto* rb = crate->GetComponent<Rigidbody>();
    // Without gravity, the height and the velocity after the move can be predicted exactly.
    rb->useGravity = false;
    rb->velocity = {2, 0, 0};
    steps(5);
    crate->transform()->setPosition({100, 5, 0});
    steps(1);
    // The new position is taken over before the body moves: 100 plus one step of 0.02 s at speed 2
    // gives 100.04.
    EXPECT_NEAR(crate->transform()->position().x, 100.04f, 1e-3f);
    EXPECT_NEAR(crate->transform()->position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity.x, 2.0f, 1e-3f);
}

TEST_F(Bodies, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    ground();
    GameObject* pusher = box("Pusher", {-3, 0.5f, 0}, {1, 1, 1}, 100);
    pusher->GetComponent<Rigidbody>()->isKinematic = true;
    GameObject* crate = box("Crate", {0, 0.5f, 0});
    steps(5);
    for (int i = 0; i < 100; ++i) {
        pusher->GetComponent<Rigidbody>()->MovePosition(pusher->transform()->position() + Vector3{0.05f, 0, 0});
        steps(1);
    }
    // 100 moves of 0.05 from -3 end at 2.
    EXPECT_NEAR(pusher->transform()->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(pusher->transform()->position().y, 0.5f, 1e-4f) << "no gravity on a kinematic body";
    // The pusher's front face ends at 2.5, so a crate that started at 0 must have been shoved
    // ahead of it.
    EXPECT_GT(crate->transform()->position().x, 2.4f);
}

TEST_F(Bodies, ChildCollidersMoveWithTheirBodyAsOneShape) {
    ground();
    GameObject* cart = GameObject::Create("Cart");
    cart->transform()->setPosition({0, 2, 0});
    // The cart has a body but no collider of its own; its shape comes entirely from the two feet
    // added below.
    cart->AddComponent<Rigidbody>()->mass = 50;
    for (float x : {-1.5f, 1.5f}) {
        GameObject* foot = GameObject::Create("Foot");
        foot->transform()->SetParent(cart->transform(), false);
        foot->transform()->setLocalPosition({x, -0.5f, 0});
        foot->AddComponent<BoxCollider>()->size = {0.5f, 1, 0.5f};
        // A collider without a body of its own belongs to the body of its parent.
        EXPECT_EQ(foot->GetComponent<BoxCollider>()->attachedRigidbody(), cart->GetComponent<Rigidbody>());
    }
    steps(150);
    // Standing on both feet, level: the feet reach down to the ground.
    EXPECT_NEAR(cart->transform()->position().y, 1.0f, 0.02f);
    // Two separate shapes under one body must hold it level; a missing foot would let it tip over.
    EXPECT_LT(Quaternion::Angle(cart->transform()->rotation(), Quaternion::identity()), 1.0f);
}

TEST_F(Bodies, ADeactivatedOrDestroyedBodyLeavesTheWorld) {
    ground();
    GameObject* crate = box("Crate", {0, 0.5f, 0});
    GameObject* lid = box("Lid", {0, 3, 0});
    steps(10);
    crate->SetActive(false);
    steps(100);
    EXPECT_NEAR(lid->transform()->position().y, 0.5f, 0.02f) << "falls through where the crate was";
    Destroy(lid);
    steps(1);
    // The ray ends at height 0.5, above the ground, so it can hit only something standing there.
    // The crate is off and the lid destroyed, so nothing is left.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), 4.5f));
    crate->SetActive(true);
    steps(1);
    // Switched on again, the crate has its top at height 1, within reach of the same ray.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), 4.5f));
}

TEST_F(Bodies, TemplatesNeverMakeBodiesButTheirCopiesDo) {
    GameObject* shape = GameObject::Create("Crate", rt.templates());
    shape->AddComponent<BoxCollider>();
    shape->AddComponent<Rigidbody>();
    steps(3);
    // There is no ground in this test, so a hit could only come from the template.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10));
    EXPECT_EQ(shape->transform()->position(), Vector3{}) << "a template does not fall";
    GameObject* copy = Instantiate(shape, Vector3{0, 0, 0}, Quaternion::identity());
    // Asked before any step has run, so the query itself has to take in colliders that were just
    // made.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10)) << "queries see a copy made this frame";
    steps(10);
    EXPECT_LT(copy->transform()->position().y, -0.1f);
    EXPECT_EQ(shape->transform()->position(), Vector3{});
}

TEST_F(Bodies, QueriesRespectLayersAndFindChildColliders) {
    LayerMask::SetLayerName(9, "Traffic");
    ground();
    GameObject* car = box("Car", {0, 0.5f, 10});
    car->setLayer(9);
    GameObject* sensor = GameObject::Create("Player Sensor");
    sensor->transform()->SetParent(car->transform(), false);
    sensor->AddComponent<SphereCollider>()->radius = 2;
    sensor->GetComponent<SphereCollider>()->isTrigger = true;

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, Vector3::forward(), hit, 100));
    EXPECT_EQ(hit.collider->gameObject(), sensor) << "triggers are hit too";
    // The sensor's sphere of radius 2 around z = 10 is met at z = 8, before the car's front at
    // 9.5.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    // The mask has every layer but 0, which removes the sensor and lets the ray go on to the car
    // on layer 9.
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, Vector3::forward(), hit, 100, ~(1u << 0)));
    EXPECT_EQ(hit.collider->gameObject(), car) << "the sensor sits on the default layer";
    EXPECT_EQ(hit.rigidbody(), car->GetComponent<Rigidbody>());
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, Vector3::forward(), 100, 1u << 4));

    // The sensor's centre is about 2.26 away, less than the radii 2 + 0.5 together. The car's
    // front is 1.7 away and out of reach, so only the sensor is found.
    auto near = Physics::OverlapSphere({0, 1, 7.8f}, 0.5f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0]->gameObject(), sensor);
    // The mask leaves only the car's layer, and the car is too far away.
    EXPECT_EQ(Physics::OverlapSphere({0, 1, 7.8f}, 0.5f, 1u << 9).size(), 0u);
    EXPECT_EQ(Physics::OverlapSphere({0, 3, 30}, 1).size(), 0u);
}

TEST_F(Bodies, IgnoredLayersPassThroughEachOther) {
    LayerMask::SetLayerName(10, "Ghost");
    ground();
    GameObject* ghost = box("Ghost", {0, 0.5f, 0}, {2, 1, 2}, 0);
    ghost->setLayer(10);
    GameObject* crate = box("Crate", {0, 3, 0});
    // Set before the crate gets down to the ghost, whose top is at height 1; a crate stopped by it
    // would rest at 1.5.
    Physics::IgnoreLayerCollision(0, 10);
    steps(100);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f) << "fell through the ghost onto the ground";
    Physics::IgnoreLayerCollision(0, 10, false);
    // Asked with the layers the other way round, since a pair has no order.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(10, 0));
}

TEST_F(Bodies, ColliderBoundsFollowScaleAndRotation) {
    GameObject* g = GameObject::Create("Beam");
    g->transform()->setPosition({1, 2, 3});
    g->transform()->setLocalScale({2, 1, 1});
    g->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    auto* c = g->AddComponent<BoxCollider>();
    c->size = {2, 1, 1};
    Bounds b = c->bounds();
    // The box is 2 * 2 = 4 long in x, and the quarter turn about y lays that length along z,
    // leaving 1 in x.
    EXPECT_NEAR(b.size.x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.size.z, 4.0f, 1e-4f);
    // The beam reaches from z = 1 to z = 5, so 4.9 is inside and 5.1 outside.
    EXPECT_TRUE(b.Contains({1, 2, 4.9f}));
    EXPECT_FALSE(b.Contains({1, 2, 5.1f}));
    // This box spans z = 5 to 6 and only touches the beam's end, which counts as intersecting.
    EXPECT_TRUE(b.Intersects(Bounds({1, 2, 5.5f}, {1, 1, 1})));
}

TEST_F(Bodies, ABodyAddedLaterTakesItsCollidersAlongAndLeavesThemWhenRemoved) {
    ground();
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->setPosition({0, 3, 0});
    GameObject* lid = GameObject::Create("Lid");
    lid->transform()->SetParent(crate->transform(), false);
    lid->AddComponent<BoxCollider>();
    steps(5);
    EXPECT_EQ(crate->transform()->position().y, 3.0f) << "a collider alone is static";
    // The collider sits on the child and was static until now; a body added above it has to take
    // it over.
    auto* rb = crate->AddComponent<Rigidbody>();
    steps(100);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f) << "the body fell with its child's box";
    // The menu's display copies lose their body and keep their shapes.
    Destroy(rb);
    steps(2);
    // The ray ends at height 0.8, above the ground but below the box's top at 1, so the hit proves
    // the shape stayed.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), 4.2f));
    GameObject* ball = box("Ball", {0, 3, 0});
    steps(100);
    // The top of the box left behind at 1 plus half the ball object's height gives 1.5.
    EXPECT_NEAR(ball->transform()->position().y, 1.5f, 0.02f) << "it rests on the box left behind";
}

TEST_F(Bodies, MovingAColliderUnderAnotherBodyMovesItIntoThatBody) {
    GameObject* a = box("A", {0, 10, 0});
    GameObject* b = box("B", {5, 10, 0});
    // Gravity is off, so both bodies stay at height 10 where the rays expect them.
    for (GameObject* g : {a, b}) g->GetComponent<Rigidbody>()->useGravity = false;
    GameObject* plate = GameObject::Create("Plate");
    plate->transform()->SetParent(a->transform(), false);
    // Three units wide and only 0.1 thick, so the plate sticks out one unit past the sides of a
    // unit box while its top stays below the box's.
    plate->AddComponent<BoxCollider>()->size = {3, 0.1f, 3};
    steps(2);
    plate->transform()->SetParent(b->transform(), false);
    // 50 steps of 0.02 s at speed 1 carry B, and the plate with it, to z = 1, where the rays come
    // down.
    b->GetComponent<Rigidbody>()->velocity = {0, 0, 1};
    steps(50);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 20, 1}, Vector3::down(), hit, 20));
    EXPECT_EQ(hit.collider->gameObject(), b) << "B's own box on top now, plate under it";
    // x = 6.2 is past B's own side at 5.5 but within the plate's edge at 6.5, so only the plate
    // can be hit here.
    ASSERT_TRUE(Physics::Raycast({6.2f, 20, 1}, Vector3::down(), hit, 20));
    EXPECT_EQ(hit.collider->gameObject(), plate) << "the plate travelled with B";
    EXPECT_EQ(hit.rigidbody(), b->GetComponent<Rigidbody>());
}
