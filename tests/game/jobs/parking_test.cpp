// The delivery area's prompt and the bay's parking test, with colliders handed to the
// triggers directly.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/cockpit/guide_arrow.h"
#include "game/jobs/deliver_area.h"
#include "game/jobs/job_functions.h"
#include "game/jobs/park_spot.h"
#include "game/persistence/prefs.h"
#include "packages/vehicle/car_controller.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::Prefs;

// Stands up a small scene by hand: the parking prompt, delivery areas for both ends of a Berlin to
// Leipzig job, a bay under Leipzig, and a hitched truck and trailer. Tests call the trigger
// methods in the order a drive would and read the result from the prompt, the arrow and
// Prefs::Job::JobID, which goes to 0 when the job completes. The area answers to the truck and the
// bay to the trailer, but both work on one prompt, so what it shows depends on which of the two is
// still inside.
class Parking : public testing_support::EngineTest {
protected:
    static Collider* bodyOf(GameObject* root, const std::string& tag) {
        // The tag goes on the root and the collider on its untagged child, so a trigger has to
        // look above the collider's own object to tell truck from trailer.
        root->setTag(tag);
        GameObject* body = child(root, "Body");
        return body->AddComponent<BoxCollider>();
    }
    void SetUp() override {
        GameObject* ui = GameObject::Create("UI");
        GameObject* done = child(ui, "JobDone");
        done->SetActive(false);
        done->AddComponent<game::JobFunctions>();
        prompt = child(ui, "Autopark");
        prompt->SetActive(false);
        GameObject* bg = child(prompt, "Bg");
        wrong = child(bg, "Wrong");
        button = child(bg, "Button")->AddComponent<Button>();
        slider = child(bg, "Slider")->AddComponent<Slider>();
        GameObject* areas = child(GameObject::Create("Areas"), "DeliverAreas");
        leipzig = child(areas, "Leipzig")->AddComponent<game::DeliverArea>();
        berlin = child(areas, "Berlin")->AddComponent<game::DeliverArea>();
        GameObject* bayObject = child(leipzig->gameObject(), "ParkSpot(Clone)");
        bayObject->transform()->setPosition({100, 0, 50});
        bay = bayObject->AddComponent<game::ParkSpot>();
        GameObject* truckRoot = GameObject::Create("Truck");
        truckRoot->AddComponent<vehicle::CarController>();
        arrow = child(truckRoot, "Arrow");
        arrow->AddComponent<game::GuideArrow>();
        // Like the prompt, the arrow starts hidden, so finding either shown later means a tested
        // call turned it on.
        arrow->SetActive(false);
        truck = bodyOf(child(truckRoot, "Chassis"), "Player");
        trailerRoot = GameObject::Create("CurtainSide(Clone)");
        trailer = bodyOf(trailerRoot, "Trailer");
        Prefs::Job::JobID = 3;
        Prefs::Job::From = "Berlin";
        Prefs::Job::To = "Leipzig";
        Prefs::Job::Reward = 1000;
        Prefs::IsTrailerContacted = true;
        step();
    }
    // The trailer standing at this offset from the bay and this yaw.
    void place(Vector3 offset, float yaw) {
        // The literal repeats the bay position set in SetUp; the two must change together, or the
        // offsets no longer measure from the bay.
        trailerRoot->transform()->setPosition(Vector3(100, 0, 50) + offset);
        trailerRoot->transform()->setRotation(Quaternion::Euler(0, yaw, 0));
    }

    GameObject *prompt = nullptr, *wrong = nullptr, *arrow = nullptr, *trailerRoot = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
    game::DeliverArea *leipzig = nullptr, *berlin = nullptr;
    game::ParkSpot* bay = nullptr;
    Collider *truck = nullptr, *trailer = nullptr;
};

TEST_F(Parking, ArrivingHitchedOffersAutomaticParkingWhichCompletesTheJob) {
    leipzig->OnTriggerEnter(truck);
    ASSERT_TRUE(prompt->activeSelf());
    EXPECT_TRUE(button->gameObject()->activeSelf());
    button->onClick.Invoke();
    EXPECT_EQ(Prefs::Job::JobID.get(), 0);
    EXPECT_FALSE(prompt->activeSelf());
}

TEST_F(Parking, NoPromptWithoutTheTrailerOrAtAnotherCity) {
    Prefs::IsTrailerContacted = false;
    leipzig->OnTriggerEnter(truck);
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_FALSE(arrow->activeSelf());
    Prefs::IsTrailerContacted = true;
    berlin->OnTriggerEnter(truck);
    EXPECT_FALSE(prompt->activeSelf());
    leipzig->OnTriggerEnter(trailer);
    EXPECT_FALSE(prompt->activeSelf()) << "only the truck opens the prompt";
}

TEST_F(Parking, LeavingTheOriginWithoutTheTrailerPointsTheArrowAtIt) {
    Prefs::IsTrailerContacted = false;
    berlin->OnTriggerExit(truck);
    EXPECT_TRUE(arrow->activeSelf());
    leipzig->OnTriggerEnter(truck);
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(Parking, ArrivingHitchedPointsTheArrowAtTheBayUntilTheJobIsDone) {
    auto* guide = arrow->GetComponent<game::GuideArrow>();
    berlin->OnTriggerEnter(truck);
    EXPECT_FALSE(arrow->activeSelf()) << "another city's area";
    leipzig->OnTriggerEnter(truck);
    ASSERT_TRUE(arrow->activeSelf());
    EXPECT_EQ(guide->lookAtTarget.get(), bay->transform());
    step();
    // The height is dropped because the arrow is expected to stay level while it turns; 1 degree
    // of error is allowed.
    const Vector3 to = bay->transform()->position() - arrow->transform()->position();
    EXPECT_NEAR(Vector3::Angle(arrow->transform()->forward(), Vector3(to.x, 0, to.z)), 0, 1) << "it points at the bay";
    leipzig->OnTriggerExit(truck);
    step();
    EXPECT_TRUE(arrow->activeSelf()) << "the cab swung out of the area to back the trailer in";
    // Parked: the delivery clears the bay, and the arrow goes with it.
    leipzig->OnTriggerEnter(truck);
    button->onClick.Invoke();
    step(2);
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(Parking, TheArrowPutsItselfAwayWhenTheTrailerItPointsAtIsGone) {
    Prefs::IsTrailerContacted = false;
    berlin->OnTriggerExit(truck);
    ASSERT_TRUE(arrow->activeSelf());
    EXPECT_EQ(arrow->GetComponent<game::GuideArrow>()->lookAtTarget.get(), trailerRoot->transform());
    step();
    EXPECT_TRUE(arrow->activeSelf());
    Destroy(trailerRoot);  // the job cancelled
    // No trigger fires here: the arrow has to notice the lost target by itself, so frames must
    // pass before it can be found hidden.
    step(2);
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(Parking, BackingInFromOutsideTheAreaKeepsTheBaysReadingUp) {
    // The trailer's tail reaches the bay while the cab is still outside the area.
    place({0, 0, 6}, 180);
    // At 6 m out the trailer is straight but too far away to park, so the slider shows and the job
    // stays open.
    bay->OnTriggerEnter(trailer);
    bay->OnTriggerStay(trailer);
    ASSERT_TRUE(slider->gameObject()->activeSelf());
    leipzig->OnTriggerEnter(truck);
    EXPECT_TRUE(slider->gameObject()->activeSelf()) << "the cab coming into the area leaves the slider up";
    EXPECT_FALSE(button->gameObject()->activeSelf());
    // The same exit call comes twice: with the trailer in the bay it must leave the prompt up, and
    // once the bay is empty it must close it.
    leipzig->OnTriggerExit(truck);
    EXPECT_TRUE(prompt->activeSelf()) << "the cab swinging out again while the trailer is in the bay";
    bay->OnTriggerExit(trailer);
    leipzig->OnTriggerExit(truck);
    EXPECT_FALSE(prompt->activeSelf()) << "the rig gone from the area and the bay";
    // Backed on in, it parks.
    leipzig->OnTriggerEnter(truck);
    place({0, 0, 1}, 180);
    bay->OnTriggerEnter(trailer);
    bay->OnTriggerStay(trailer);
    EXPECT_EQ(Prefs::Job::JobID.get(), 0);
}

TEST_F(Parking, BayCompletesOnlyWhenBackedInCloseToItsCentre) {
    struct Case {
        Vector3 offset;
        float yaw;
        bool wrongShown, completes;
        float sliderValue;
    };
    // For a trailer facing the right way the slider shows 1 - d * d / 170, so 5 m out gives about
    // 0.853. At a wrong yaw it stays at the 0.1 put in beforehand. The last case is 30 degrees off
    // and 2.9 m away along the ground, about 4.17 m with the height counted; it still parks, and
    // the slider reads a full 1, not the 0.951 of the formula.
    for (const Case& c : {Case{{0, 0, 5}, 180, false, false, 1 - 25.0f / 170},  // backed in, 5 m out
                          Case{{0, 0, 1}, 90, true, false, 0.1f},               // across the bay
                          Case{{0, 0, 0}, 0, true, false, 0.1f},                // driven in nose first
                          Case{{0, 3, 2.9f}, 150, false, true, 1}}) {  // a tall body rides 3 m up
        SCOPED_TRACE(c.yaw);
        // Each case needs an open job and an empty bay again, whatever the one before it left
        // behind.
        Prefs::Job::JobID = 3;
        slider->setValue(0.1f);
        bay->OnTriggerExit(trailer);
        place(c.offset, c.yaw);
        bay->OnTriggerEnter(trailer);
        // The trigger repeats while the trailer stands in the bay, so calls after the first, even
        // those after the job completes, must not change the result.
        for (int i = 0; i < 3; ++i) bay->OnTriggerStay(trailer);
        EXPECT_EQ(wrong->activeSelf(), c.wrongShown);
        EXPECT_EQ(Prefs::Job::JobID.get() == 0, c.completes);
        EXPECT_NEAR(slider->value(), c.sliderValue, 1e-4);
    }
}

}  // namespace
