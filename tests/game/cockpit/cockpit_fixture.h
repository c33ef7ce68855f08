/*
 * Assembles a driving cockpit from plain game objects for tests that press its controls and read
 * its lamps, sounds and gauges. build() goes from the road and truck through the user interface to
 * the camera, then runs one frame; buildOnTemplates() follows the same path round loaded models.
 * The builders leave pointers to the parts in the fixture's fields, which the path helpers and the
 * tests then use, so one of the two must run first. Object names and parents have to match the
 * paths that tests look up, odd spellings included.
 */
#pragma once
// The driving scene's cockpit built in code: the rig's truck dressed with its lamps and
// sounds, the dashboard ("UI/DashBoard") with its buttons and gauges, the on-screen
// controls ("UI/Controls") with their three groups, the breakdown panel and the chase
// camera with the orbit mode.
#include "engine/assets/asset.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cameras/camera_mouse_orbit.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_dashboard_inputs.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/persistence/prefs.h"
#include "packages/vehicle/camera_rig.h"
#include "tests/packages/vehicle/rig_fixture.h"

namespace cockpit_test {

using namespace engine;
using game::CameraMouseOrbit;
using game::DashboardButtons;
using game::Prefs;
using game::RCC_DashboardInputs;
using game::RCC_MobileButtons;
using vehicle::CarController;
using vehicle::HoldButton;
using vehicle::Trailer;

class CockpitTest : public vehicle_test::RigTest {
protected:
    // These fields are null until build() or buildOnTemplates() fills them in. They point to
    // objects that live in the scene, and the fixture itself deletes none of them.
    GameObject* truckObject = nullptr;
    CarController* cc = nullptr;
    // Stays null unless a trailer is asked for, so trailerPart() may be used only in tests that
    // build one.
    GameObject* trailerObject = nullptr;
    GameObject* ui = nullptr;
    GameObject* controls = nullptr;
    DashboardButtons* db = nullptr;
    RCC_DashboardInputs* gauges = nullptr;
    RCC_MobileButtons* mobile = nullptr;
    CameraMouseOrbit* orbit = nullptr;
    vehicle::CameraRig* rig = nullptr;
    HoldButton *gas = nullptr, *brake = nullptr, *retarder = nullptr, *left = nullptr, *right = nullptr;
    Image *ccImage = nullptr, *fuelGauge = nullptr, *damageGauge = nullptr;
    Text *speedLabel = nullptr, *gearLabel = nullptr, *clock = nullptr;
    Material* brakeGlow = nullptr;

    static AudioSource* sound(GameObject* parent, const std::string& name, bool active) {
        GameObject* g = child(parent, name);
        auto* s = g->AddComponent<AudioSource>();
        auto clip = std::make_unique<AudioClip>();
        clip->lengthSeconds = 1;
        // Ownership of the clip moves into Resources::keep(); the source holds only the plain
        // pointer that comes back.
        s->clip = static_cast<AudioClip*>(Resources::keep(std::move(clip)));
        // With this off, switching the object on does not start the clip by itself, so a test that
        // finds it playing knows that game code played it.
        s->playOnAwake = false;
        g->SetActive(active);
        return s;
    }
    // Makes a part that starts switched off, so a test that finds it active knows something turned
    // it on. The panels use it for hidden messages and buttons as well.
    static GameObject* lamp(GameObject* parent, const std::string& name) {
        GameObject* g = child(parent, name);
        g->SetActive(false);
        return g;
    }
    // Adds a child and returns its component instead of the object; callers that need the object
    // go through gameObject().
    template <class T>
    static T* widget(GameObject* parent, const std::string& name, Vector3 local = {}) {
        return child(parent, name, local)->AddComponent<T>();
    }
    // The path must lead to an existing object, because the result of Find() is used at once.
    // Parts that are switched off are reached this way too.
    GameObject* at(const std::string& path) const { return ui->transform()->Find(path)->gameObject(); }
    GameObject* truckPart(const std::string& path) const { return truckObject->transform()->Find(path)->gameObject(); }
    GameObject* trailerPart(const std::string& path) const {
        return trailerObject->transform()->Find(path)->gameObject();
    }

    // Expects a truck that already has "Chassis" and "Chassis/Head"; everything else it hangs
    // below them or below the truck itself.
    void dressTruck(GameObject* t) {
        GameObject* lights = child(t->transform()->Find("Chassis")->gameObject(), "Lights");
        lamp(lights, "IndicatorLeft");
        lamp(lights, "IndicatorRight");
        lamp(lights, "Reverse");
        GameObject* rear = lamp(lights, "Brake");
        // The fixture remembers this material so that tests can follow its fade. The colour set
        // next is the resting state: braking takes red from 0.7 to 1, and after release alpha is
        // back at 0.35.
        brakeGlow = static_cast<Material*>(Resources::keep(std::make_unique<Material>()));
        brakeGlow->setColor(Color(0.7f, 0, 0, 0.35f));
        widget<MeshRenderer>(rear, "Brake")->setSharedMaterial(brakeGlow);
        GameObject* head = lamp(lights, "HeadLight");
        // The headlight gets a material of its own, so a change to the brake glow cannot show on
        // it.
        widget<MeshRenderer>(head, "Head")->setSharedMaterial(
            static_cast<Material*>(Resources::keep(std::make_unique<Material>())));
        widget<Projector>(head, "Projector");
        child(child(t->transform()->Find("Chassis/Head")->gameObject(), "Upgrade"), "Top");
        GameObject* sounds = child(t, "Sounds");
        // "Stick" and "BrakeOff" start active, the others inactive. For those two, activeSelf()
        // therefore says nothing about sound, and a test has to ask isPlaying().
        sound(sounds, "Stick", true);
        sound(sounds, "Blinker", false);
        sound(sounds, "Reverse", false);
        sound(sounds, "Horn", false);
        sound(sounds, "AirBrake", false);
        sound(sounds, "BrakeOff", true);
        sound(sounds, "Retarder", false);
    }

    // The rig's trailer standing unhitched where it was made, as at a depot.
    GameObject* waitingTrailer() {
        GameObject* tr = hitchedTrailer(truckObject);
        // Unhitching means undoing each side of the link: the joint's connected body, the
        // trailer's own flag and its reference to the truck. Leaving one of them would make a
        // trailer that is half attached.
        tr->GetComponent<ConfigurableJoint>()->setConnectedBody(nullptr);
        auto* t = tr->GetComponent<Trailer>();
        t->connected = false;
        t->SetVehicle(nullptr);
        // A kinematic body is not moved by gravity or contacts, so the trailer stays where it was
        // made until it is hitched.
        tr->GetComponent<Rigidbody>()->isKinematic = true;
        GameObject* lights = child(tr->transform()->Find("Chassis")->gameObject(), "Lights");
        for (const char* name : {"IndicatorLeft", "IndicatorRight", "Brake", "Reverse"}) lamp(lights, name);
        return tr;
    }

    void buildDashboard() {
        GameObject* dash = child(ui, "DashBoard");
        GameObject* fuel = child(dash, "Fuel");
        fuelGauge = widget<Image>(fuel, "Radial");
        GameObject* message = lamp(fuel, "Message");
        widget<Text>(child(message, "Image"), "Text");
        lamp(fuel, "FuelRunOut");
        GameObject* damage = child(dash, "TruckDamage");
        damageGauge = widget<Image>(damage, "Radial");
        lamp(damage, "Wreck");
        widget<Text>(child(dash, "Change Camera Button"), "Text");
        // Added once the fuel, damage and camera button objects exist, so they are there from the
        // component's start. The image fields are filled in just after, still before the first
        // frame that build() runs.
        db = dash->AddComponent<DashboardButtons>();
        // The loop takes the addresses of five fields and gives each a new image. All five objects
        // are called "Face", so they can be told apart only through these fields and not by path.
        for (auto* face : {&db->Headlights, &db->leftIndicator, &db->rightIndicator, &db->hazardButton, &db->wiperButton})
            *face = widget<Image>(dash, "Face");
        gauges = dash->AddComponent<RCC_DashboardInputs>();
        gauges->FuelGuage = fuelGauge;
        speedLabel = widget<Text>(dash, "Speed");
        gearLabel = widget<Text>(dash, "Gear");
        clock = widget<Text>(dash, "Hour");
        gauges->KMHLabel = speedLabel;
        gauges->GearLabel = gearLabel;
        gauges->Hour = clock;
        gauges->SpeedType = widget<Text>(dash, "SpeedType");
        gauges->RPMNeedle = child(dash, "RPMNeedle");
        gauges->KmhNeedle = child(dash, "KmhNeedle");
    }

    void buildControls() {
        controls = child(ui, "Controls");
        // Each scheme has its own horn and indicator images under the same names, which lets a
        // test see whether a change of scheme rebinds them to the right group.
        for (const char* name : {"Button", "Accelerometer", "SteeeringWheel"}) {
            GameObject* group = child(controls, name);
            widget<HoldButton>(group, "Horn");
            widget<Image>(group, "SignalLeft");
            widget<Image>(group, "SignalRight");
        }
        // The wheel sits inside its group, so it is shown and hidden along with it.
        auto* wheel = widget<vehicle::SteeringWheel>(controls->transform()->Find("SteeeringWheel")->gameObject(),
                                                      "Steering Wheel");
        // The places differ so that moved buttons can be recognised: under tilt the brake goes
        // from x = 200 to the left button's -300, and the retarder to -300 - 17.7 = -317.7.
        gas = widget<HoldButton>(controls, "Gas", {300, 50, 0});
        brake = widget<HoldButton>(controls, "Brake", {200, 50, 0});
        retarder = widget<HoldButton>(controls, "Retarder", {200, 150, 0});
        left = widget<HoldButton>(controls, "Left", {-300, 50, 0});
        right = widget<HoldButton>(controls, "Right", {-200, 50, 0});
        // The faces must be the first children of their buttons, because the tilt test reads the
        // mirrored scale through GetChild(0).
        child(brake->gameObject(), "Face");
        child(retarder->gameObject(), "Face");
        ccImage = widget<Image>(child(controls, "CC"), "CC");
        GameObject* gear = child(controls, "Gear");
        child(gear, "img");
        widget<Text>(gear, "Text");
        child(controls, "ConnectTrailer");
        // Added after the groups and buttons, so the whole tree below "Controls" exists when the
        // component arrives. Its button fields are set before any frame runs.
        mobile = controls->AddComponent<RCC_MobileButtons>();
        mobile->gasButton = gas;
        mobile->brakeButton = brake;
        mobile->airButton = retarder;
        mobile->leftButton = left;
        mobile->rightButton = right;
        mobile->steeringWheel = wheel;
    }

    void buildPanels() {
        GameObject* panel = child(ui, "RepairGas");
        GameObject* bg = child(panel, "Bg");
        widget<Text>(bg, "Text");
        widget<Text>(widget<Button>(bg, "Pay")->gameObject(), "Text");
        widget<Text>(widget<Button>(bg, "Watch")->gameObject(), "Text");
        // The panel is hidden once its contents are built, so it starts closed like the lamps.
        panel->SetActive(false);
        GameObject* other = child(ui, "OtherButtons");
        for (const char* name : {"Wiper", "Hazard", "StartEngine"}) lamp(other, name);
    }

    // The cockpit round the rig's truck on a road; a trailer waits when asked for.
    void build(bool withTrailer = false) {
        road();
        truckObject = truck();
        cc = truckObject->GetComponent<CarController>();
        dressTruck(truckObject);
        // Has to follow the truck's creation, as waitingTrailer() first hitches the trailer to
        // truckObject and then lets it go.
        if (withTrailer) trailerObject = waitingTrailer();
        ui = GameObject::Create("UI");
        buildDashboard();
        buildControls();
        buildPanels();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->setTag("MainCamera");
        rig = camera->AddComponent<vehicle::CameraRig>();
        orbit = camera->AddComponent<CameraMouseOrbit>();
        steps(1);
    }

    // The cockpit round the game's own truck template on a long flat road, with one of the
    // game's trailers waiting behind it when named (hitch it from the dashboard).
    void buildOnTemplates(const std::string& truckModel, const std::string& trailerModel = "") {
        road(20000);
        GameObject* model = Resources::Load("Truck/" + truckModel);
        ASSERT_TRUE(model) << truckModel;
        truckObject = Instantiate(model);
        truckObject->transform()->setPosition({0, 1.0f, -9000});
        cc = truckObject->GetComponent<CarController>();
        if (!trailerModel.empty()) {
            GameObject* trailerTemplate = Resources::Load("Trailer/" + trailerModel);
            ASSERT_TRUE(trailerTemplate) << trailerModel;
            trailerObject = Instantiate(trailerTemplate);
            // The trailer is placed 12 units behind the truck along z, and the kinematic flag set
            // next holds it there.
            trailerObject->transform()->setPosition({0, 1.5f, -9012});
            trailerObject->GetComponent<Rigidbody>()->isKinematic = true;
        }
        // dressTruck() is not called for a loaded model, so brakeGlow stays null here.
        ui = GameObject::Create("UI");
        buildDashboard();
        buildControls();
        buildPanels();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->setTag("MainCamera");
        rig = camera->AddComponent<vehicle::CameraRig>();
        orbit = camera->AddComponent<CameraMouseOrbit>();
        steps(1);
    }

    // Seconds of 0.02 s frames.
    void run(float seconds) { steps(static_cast<int>(std::lround(seconds / 0.02f))); }
};

}  // namespace cockpit_test
