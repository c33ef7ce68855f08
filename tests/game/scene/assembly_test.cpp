// Dressing the player's truck with its paint and items, and bringing the job's trailer in:
// hitched as the save left it, or waiting at the depot with the guide arrow.

#include <stdexcept>

#include "engine/physics/configurable_joint.h"
#include "game/cockpit/guide_arrow.h"
#include "game/cockpit/trailer_spawn.h"
#include "game/cockpit/truck_dressing.h"
#include "game/persistence/ts_tools.h"
#include "tests/game/cockpit/cockpit_fixture.h"
#include "tests/support/content_folder.h"

using namespace cockpit_test;

namespace {

// Tests how the saved choices become a truck and trailer in the scene. The constructor writes a
// small content folder, SetUp adds to the cockpit scene the parts that DressTruck and
// SpawnJobTrailer look up by path, and stores a job from Berlin to Munich. A test then changes
// Prefs or moves the truck, calls one of the two functions and inspects the objects.
// Prefs::IsTrailerContacted chooses between the two trailer paths: coupled behind the truck, or
// waiting at the depot of the job's start city.
class Assembly : public CockpitTest {
protected:
    // Red and Blue are the only paints with a file; the tests use Grey and Gold as names that find
    // none.
    Assembly() {
        write("resources/Truck/Colors/Red.json", R"({"Texture": {"tint": [1, 0, 0, 1]}})");
        write("resources/Truck/Colors/Blue.json", R"({"Texture": {"tint": [0, 0, 1, 1]}})");
        write("resources/Truck/Upgrade/Middle/3.json", R"({"transform": {"position": [0, 9, 9]}})");
        write("resources/Truck/Upgrade/Top/1.json", R"({"children": [{"name": "Light", "active": false}]})");
        // The joint's anchor and Static/ConnectPoint share the position (0, -0.3, 5.5), so both
        // describe the same hitch point. Change them together.
        write("resources/Trailer/CurtainSide.json", R"({"tag": "Trailer",
          "components": [{"Rigidbody": {"mass": 25000}},
                         {"ConfigurableJoint": {"anchor": [0, -0.3, 5.5]}}, {"Trailer": {"cameraDistance": 15}}],
          "children": [
            {"name": "Chassis", "children": [
              {"name": "Body", "components": [{"MeshRenderer": {"materials": [{"Material": {"shader": "Standard"}}]}}]},
              {"name": "Shadow"}]},
            {"name": "Wheel Models"},
            {"name": "Static", "children": [{"name": "ConnectPoint", "transform": {"position": [0, -0.3, 5.5]}}]}]})");
    }
    void write(const std::string& file, const std::string& text) { content.write(file, text); }

    // build() comes first because the truck and the UI that the later lines extend are made there.
    void SetUp() override {
        build();
        GameObject* chassis = truckPart("Chassis");
        // Body and cab start with a material each, so a test that finds them sharing one sees the
        // work of DressTruck and not of this setup.
        for (const char* part : {"Body", "Head"})
            truckPart(std::string("Chassis/") + part)->AddComponent<MeshRenderer>()->setSharedMaterial(
                static_cast<Material*>(Resources::keep(std::make_unique<Material>())));
        GameObject* upgrade = child(chassis, "Upgrade");
        child(upgrade, "Middle");
        child(upgrade, "Bottom");
        GameObject* truckRoot = GameObject::Create("Truck");
        GameObject* arrow = child(truckRoot, "Arrow");
        arrow->AddComponent<game::GuideArrow>();
        arrow->SetActive(false);
        GameObject* areas = GameObject::Create("Areas");
        GameObject* berlin = child(child(areas, "SpawnPoints"), "Berlin");
        child(berlin, "TrailerSpawn", {0, 1.3f, -20});
        child(berlin, "TruckSpawn", {40, 0.8f, 0});
        // Centred on z = -20 with a size of 30 by 30 on the ground, the area reaches from -15 to
        // 15 in x and from -35 to -5 in z. The truck spawn at x = 40 lies outside it.
        auto* delivery = child(child(areas, "DeliverAreas"), "Berlin", {0, 0, -20})->AddComponent<BoxCollider>();
        delivery->size = {30, 10, 30};
        delivery->isTrigger = true;
        widget<Text>(child(ui->transform()->Find("DashBoard")->gameObject(), "BottomBg"), "CurrentJob");
        Prefs::Job::Name = std::string("CurtainSide");
        Prefs::Job::From = std::string("Berlin");
        Prefs::Job::To = std::string("Munich");
        Prefs::Job::Reward = 4200.0f;
        Prefs::CurrentCity = std::string("Berlin");
        steps(1);
    }
    Renderer* renderer(const char* part) const { return truckPart(part)->GetComponent<Renderer>(); }
    // Paint sits in the detail texture slot of the shared material; null there means a plain part.
    Texture* detail(const char* part) const { return renderer(part)->sharedMaterial()->GetTexture("_DetailAlbedoMap"); }
    // The tests compare this pointer with the one on the material, so they rely on loading a path
    // twice giving the same Texture.
    static Texture* colour(const char* name) { return Resources::Load<Texture>(std::string("Truck/Colors/") + name); }
    // Also records the trailer in trailerObject, the fixture's own pointer to it.
    GameObject* spawn() {
        GameObject* t = game::SpawnJobTrailer(truckObject, true);
        trailerObject = t;
        return t;
    }

    testing_support::TempContentFolder content{"assembly"};
};

TEST_F(Assembly, EqualColoursPaintBodyAndCabWithTheCabsMaterial) {
    Prefs::TruckTopColor = std::string("Blue");
    Prefs::TruckBottomColor = std::string("Blue");
    game::DressTruck(truckObject, Prefs::CurrentTruck);
    EXPECT_EQ(renderer("Chassis/Body")->sharedMaterial(), renderer("Chassis/Head")->sharedMaterial());
    EXPECT_EQ(detail("Chassis/Head"), colour("Blue"));
}

TEST_F(Assembly, DifferentColoursGiveTheBodyAMaterialOfItsOwn) {
    struct Case {
        const char* top;
        const char* bottom;
        const char* cabPaint;   // null: plain
        const char* bodyPaint;  // null: plain
    };
    // The truck is not reset between passes, so paint must be taken off as well as put on: the cab
    // is Red after the first case and has to be plain after the second, and the body goes from
    // Blue back to plain in the third.
    for (Case c : {Case{"Red", "Grey", "Red", nullptr}, Case{"Grey", "Blue", nullptr, "Blue"},
                   Case{"Red", "Gold", "Red", nullptr}}) {  // no such paint: plain
        Prefs::TruckTopColor = std::string(c.top);
        Prefs::TruckBottomColor = std::string(c.bottom);
        game::DressTruck(truckObject, Prefs::CurrentTruck);
        EXPECT_NE(renderer("Chassis/Body")->sharedMaterial(), renderer("Chassis/Head")->sharedMaterial());
        EXPECT_EQ(detail("Chassis/Head"), c.cabPaint ? colour(c.cabPaint) : nullptr) << c.top;
        EXPECT_EQ(detail("Chassis/Body"), c.bodyPaint ? colour(c.bodyPaint) : nullptr) << c.bottom;
    }
}

TEST_F(Assembly, ItemsAreMountedAndItemZeroClearsTheSlot) {
    Prefs::TruckMiddleItem = 3;
    Prefs::TruckTopItem = 1;
    game::DressTruck(truckObject, Prefs::CurrentTruck);
    Transform* middle = truckObject->transform()->Find("Chassis/Upgrade/Middle");
    ASSERT_EQ(middle->childCount(), 1);
    EXPECT_EQ(truckObject->transform()->Find("Chassis/Head/Upgrade/Top")->childCount(), 1);
    game::DressTruck(truckObject, Prefs::CurrentTruck);
    // No step runs in between, so the old item has to leave the slot at once; waiting for a later
    // clean-up would show 2 here.
    EXPECT_EQ(middle->childCount(), 1) << "dressing again replaces, never adds";
    Prefs::TruckMiddleItem = 0;
    game::DressTruck(truckObject, Prefs::CurrentTruck);
    EXPECT_EQ(middle->childCount(), 0);
    // Emptying the middle slot leaves the item in the top slot mounted.
    EXPECT_EQ(truckObject->transform()->Find("Chassis/Head/Upgrade/Top")->childCount(), 1);
    EXPECT_EQ(Prefs::TruckMiddleItem, 0) << "no writes to the save";
}

TEST_F(Assembly, AHitchedTrailerWithoutASavedHeadingCouplesStraightBehind) {
    truckObject->transform()->setRotation(Quaternion::Euler(0, 30, 0));
    Prefs::IsTrailerContacted = true;
    // Nothing saved reads as the identity rotation. In that case the trailer has to take the
    // truck's 30 degrees and not face along the world's axis.
    ASSERT_EQ(Quaternion(Prefs::LastTrailerRotation), Quaternion::identity());
    GameObject* t = spawn();
    // DeltaAngle compares headings across the turn from 360 to 0, where plain subtraction would be
    // off by a full circle.
    EXPECT_NEAR(Mathf::DeltaAngle(t->transform()->eulerAngles().y, 30), 0, 0.01f);
    EXPECT_LT(hitchGap(t), 0.01f);
    EXPECT_EQ(t->GetComponent<ConfigurableJoint>()->connectedBody(), truckObject->GetComponent<Rigidbody>());
    EXPECT_FALSE(t->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(truckPart("Static")->activeSelf());
    EXPECT_EQ(t->transform()->parent()->gameObject()->name(), "Truck");
    // The plain job name with no suffix, which lets a later lookup by path below Truck find it.
    EXPECT_EQ(t->name(), "CurtainSide");
    EXPECT_TRUE(orbit->isTrailerAttached);
}

TEST_F(Assembly, AHitchedTrailerTakesItsSavedHeading) {
    Prefs::IsTrailerContacted = true;
    Prefs::LastTrailerRotation = Quaternion::Euler(0, 12, 0);
    GameObject* t = spawn();
    EXPECT_NEAR(Mathf::DeltaAngle(t->transform()->eulerAngles().y, 12), 0, 0.01f);
    // The trailer is turned 12 degrees against the truck and the hitch still closes, so its
    // position has to be worked out from its heading.
    EXPECT_LT(hitchGap(t), 0.01f);
}

TEST_F(Assembly, ATruckOnTheTrailerSpawnIsMovedAwayAndTheArrowPointsBack) {
    // Two units from the trailer spawn at z = -20, so the truck stands where the trailer has to
    // appear.
    truckObject->transform()->setPosition({0, 0.8f, -18});
    steps(1);
    GameObject* t = spawn();
    EXPECT_NEAR(truckObject->transform()->position().x, 40, 0.01f) << "moved to the city's truck spawn";
    // Kinematic while it waits, so physics does not move it and the position can be compared
    // exactly on the next line.
    EXPECT_TRUE(t->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(t->transform()->position(), Vector3(0, 1.3f, -20));
    EXPECT_TRUE(truckPart("Static")->activeSelf());
    GameObject* arrow = GameObject::Find("Truck")->transform()->Find("Arrow")->gameObject();
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(arrow->GetComponent<game::GuideArrow>()->lookAtTarget.get(), t->transform());
    EXPECT_EQ(at("DashBoard/BottomBg/CurrentJob")->GetComponent<Text>()->text,
              "前往: " + game::TsTools::EngToCn("Munich") + ", " + game::TsTools::MoneyStr(4200));
}

TEST_F(Assembly, InsideTheStartCitysDeliveryAreaNoArrowIsShown) {
    // Ten units to the side of the spawn point, yet within the area's 15, so the truck is neither
    // moved nor guided.
    truckObject->transform()->setPosition({10, 0.8f, -20});
    steps(1);
    spawn();
    EXPECT_FALSE(GameObject::Find("Truck")->transform()->Find("Arrow")->gameObject()->activeSelf());
    EXPECT_NEAR(truckObject->transform()->position().x, 10, 0.01f) << "clear of the spawn point: left alone";
}

TEST_F(Assembly, AMissingTrailerOrSpawnPointIsAnError) {
    Prefs::Job::Name = std::string("NoSuchTrailer");
    EXPECT_THROW(game::SpawnJobTrailer(truckObject, true), std::runtime_error);
    // Restores a trailer that exists, so the second throw can only come from the unknown city.
    Prefs::Job::Name = std::string("CurtainSide");
    Prefs::Job::From = std::string("Atlantis");
    EXPECT_THROW(game::SpawnJobTrailer(truckObject, true), std::runtime_error);
}

// A trailer that fails half-way leaves the scene as it was: the truck moved off a spawn
// point goes back, and nothing finds a trailer or shows the job line.
TEST_F(Assembly, ATrailerThatCannotBePlacedLeavesTheSceneAsItWas) {
    // Holds Berlin's spawn object for a moment, only to reach the parent that the new Bremen entry
    // has to share.
    GameObject* bremen = GameObject::Find("Areas/SpawnPoints")->transform()->Find("Berlin")->gameObject();
    bremen = child(bremen->transform()->parent()->gameObject(), "Bremen");
    child(bremen, "TrailerSpawn", {0, 1.3f, -60});  // Bremen has no delivery area
    truckObject->transform()->setPosition({0, 0.8f, -58});
    steps(1);
    // Emptied first, so a job line written before the failure would show in the check below.
    at("DashBoard/BottomBg/CurrentJob")->GetComponent<Text>()->text = "";
    // The two passes fail for different reasons: at the depot the trailer exists but Bremen has no
    // delivery area, and when hitched the trailer itself is missing.
    for (bool hitched : {false, true}) {
        SCOPED_TRACE(hitched ? "hitched" : "at the depot");
        Prefs::IsTrailerContacted = hitched;
        Prefs::Job::From = std::string("Bremen");
        if (hitched) Prefs::Job::Name = std::string("NoSuchTrailer");
        EXPECT_THROW(game::SpawnJobTrailer(truckObject, true), std::runtime_error);
        // Checked before any step runs, so a half-made trailer must be out of reach as soon as the
        // exception arrives.
        EXPECT_EQ(GameObject::FindWithTag("Trailer"), nullptr);
        EXPECT_EQ(at("DashBoard/BottomBg/CurrentJob")->GetComponent<Text>()->text, "");
        EXPECT_NEAR(truckObject->transform()->position().z, -58, 0.01f);
        EXPECT_FALSE(truckPart("Static")->activeSelf());
        EXPECT_FALSE(GameObject::Find("Truck")->transform()->Find("Arrow")->gameObject()->activeSelf());
        steps(1);
        // Looked up again after a step, in case a trailer turns up late below the Truck root.
        EXPECT_EQ(GameObject::Find("Truck")->transform()->Find("CurtainSide"), nullptr);
    }
    EXPECT_THROW(game::SpawnJobTrailer(nullptr, true), std::runtime_error);
}

}  // namespace
