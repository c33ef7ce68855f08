/*
 * Carries out the dashboard's named button clicks on the truck, the wipers, the camera rig and the
 * scene controller. Start restores the saved camera and then calls SetButtons, which looks up the
 * truck, its click sound and the indicator lights. The handlers work on those stored results, so
 * SetButtons has to run again when the truck or trailer changes. OnClick then picks a handler by
 * the button's name.
 */
#include "game/cockpit/dashboard_buttons.h"

#include "engine/app/scene_manager.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/cockpit/scene_calls.h"
#include "game/cockpit/player_truck.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "packages/vehicle/camera_rig.h"

namespace game {

void DashboardButtons::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("Headlights", Headlights);
    v("leftIndicator", leftIndicator);
    v("rightIndicator", rightIndicator);
    v("leftIndicatorButton", leftIndicatorButton);
    v("rightIndicatorButton", rightIndicatorButton);
    v("hazardButton", hazardButton);
    v("wiperButton", wiperButton);
}

void DashboardButtons::Start() {
    wt = ComponentNamed(SceneObject("Assets/Weather"), "WeatherTs");
    // The camera the player last chose comes back with the scene.
    if (auto* rig = engine::Scene::FindObjectOfType<vehicle::CameraRig>()) rig->SetMode(Prefs::Camera);
    SetButtons();
}

// Looks everything up afresh. The trailer's handles are cleared when none is hitched, so the
// lights of an earlier trailer do not stay in use.
void DashboardButtons::SetButtons() {
    carController = PlayerTruck();
    engine::GameObject* truck = carController ? carController->gameObject() : nullptr;
    stick = ComponentAt<engine::AudioSource>(truck, "Sounds/Stick");
    truckLeftIndicator = ChildAt(truck, "Chassis/Lights/IndicatorLeft");
    truckRightIndicator = ChildAt(truck, "Chassis/Lights/IndicatorRight");
    engine::GameObject* tagged = engine::Scene::FindWithTag("Trailer");
    // A tagged trailer is not enough; the stored contact flag must be set too.
    if (tagged && Prefs::IsTrailerContacted) {
        trailer = tagged;
        trailerLeftIndicator = ChildAt(tagged, "Chassis/Lights/IndicatorLeft");
        trailerRightIndicator = ChildAt(tagged, "Chassis/Lights/IndicatorRight");
    } else {
        trailer = nullptr;
        trailerLeftIndicator = nullptr;
        trailerRightIndicator = nullptr;
    }
    // The button names the view on screen: the rig's mode when there is a rig.
    if (auto* rig = engine::Scene::FindObjectOfType<vehicle::CameraRig>()) showCameraNumber(rig->cameraMode(), rig->modeCount());
    else showCameraNumber(Prefs::Camera, 3);
}

void DashboardButtons::click() {
    if (stick) stick->Play();
}

// Names must match exactly, and an unknown one does nothing. The branches that call click() play
// the stick sound before their handler runs; the others play none here.
void DashboardButtons::OnClick(std::string button) {
    if (button == "Headlight") {
        click();
        headlight();
    } else if (button == "LeftIndicator") {
        click();
        SignalClick("left");
    } else if (button == "RightIndicator") {
        click();
        SignalClick("right");
    } else if (button == "HazardLights") {
        click();
        SignalClick("hazard");
    } else if (button == "Wiper") {
        click();
        wiper();
    } else if (button == "Camera") {
        click();
        nextCamera();
    } else if (button == "Gear") {
        click();
        selector();
    } else if (button == "GearUp") {
        gearUp();
    } else if (button == "GearDown") {
        gearDown();
    } else if (button == "CC") {
        cruiseControl();
    } else if (button == "StartStop") {
        startStop();
    } else if (button == "StartEngine") {
        startEngine();
    } else if (button == "OtherButtons") {
        foldOtherButtons();
    } else if (button == "ConnectTrailer") {
        connectTrailer();
    } else if (button == "Quit") {
        quit();
    } else if (button == "FuelRunOut") {
        openOffer(true);
    } else if (button == "Wreck") {
        openOffer(false);
    }
}

// Steps the wiper speed through 1, 2 and back to 0. The third press reaches 3, which turns the
// button idle again and wraps to 0 before the weather component gets the value.
void DashboardButtons::wiper() {
    wipers += 1;
    if (wiperButton) wiperButton->color = Active;
    if (wipers == 3) {
        if (wiperButton) wiperButton->color = Idle;
        wipers = 0;
    }
    SetFields(wt.get(), {{"wiperSpeed", wipers}});
}

void DashboardButtons::nextCamera() {
    auto* rig = engine::Scene::FindObjectOfType<vehicle::CameraRig>();
    if (!rig) return;
    int mode = rig->NextMode();
    // Saved at once, so Start can bring the same view back. Without a rig the stored choice stays
    // untouched.
    Prefs::Camera = mode;
    showCameraNumber(mode, rig->modeCount());
}

// Mode 0 is shown as the last number: with three modes, 0, 1 and 2 read "3/3", "1/3" and "2/3".
void DashboardButtons::showCameraNumber(int mode, int count) {
    if (auto* label = SceneComponent<engine::Text>("UI/DashBoard/Change Camera Button/Text"))
        label->text = std::to_string(mode == 0 ? 3 : mode) + "/" + std::to_string(count);
}

void DashboardButtons::startStop() {
    if (!carController) return;
    // After a breakdown the engine cannot be started from here until settleOffer clears the flag;
    // a running engine can still be stopped.
    if (!carController->engineRunning && isWreckOrFuelOut) return;
    carController->KillOrStartEngine();
}

void DashboardButtons::startEngine() {
    if (carController) carController->KillOrStartEngine();
    if (Init* init = SceneController()) init->StartEngine();
}

void DashboardButtons::foldOtherButtons() {
    engine::GameObject* group = SceneObject("UI/OtherButtons");
    otherButtons = !otherButtons;
    // One flag drives all three buttons, so a click shows or hides them together.
    for (const char* name : {"Wiper", "Hazard", "StartEngine"}) SetActiveAt(group, name, otherButtons);
}

void DashboardButtons::quit() {
    // Saving comes before the load, while the driving scene and its controller are still there to
    // be saved.
    if (Init* init = SceneController()) init->SaveGame();
    engine::SceneManager::LoadScene("Welcome");
}

LH_REGISTER_COMPONENT(DashboardButtons, t) {
    t.method("OnClick", &DashboardButtons::OnClick);
    t.method("SetButtons", &DashboardButtons::SetButtons);
    t.method("CancelCC", &DashboardButtons::CancelCC);
    t.method("SignalClick", &DashboardButtons::SignalClick);
}

}  // namespace game
