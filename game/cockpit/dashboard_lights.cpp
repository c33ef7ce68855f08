// The cockpit's lights: head-light beams and the indicator and hazard flashers.
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/prefs.h"

namespace game {

namespace {

// This helper and setColor skip an empty handle, so a truck without a trailer or without some lamp
// still gets the rest of a step.
void setActive(const engine::Handle<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
void setColor(const engine::Handle<engine::Image>& image, engine::Color c) {
    if (image) image->color = c;
}

// The flasher relay's sound on the truck. A truck whose relay came without a sound of its
// own ticks with the dashboard's: one tick a flash.
engine::AudioSource* relay(const engine::GameObject* truck) {
    auto* sound = ComponentAt<engine::AudioSource>(truck, "Sounds/Blinker");
    // This runs at each flash, but once a clip has been assigned the test fails and nothing is
    // loaded again.
    if (sound && !sound->clip) {
        if (auto* tick = engine::Resources::Load<engine::AudioClip>("Cockpit/Sounds/Indicator")) {
            sound->clip = tick;
            sound->loop = false;
        }
    }
    return sound;
}

// The lamps of a roof decoration, when the mounted one has any.
void roofLight(const engine::GameObject* truck, bool on) {
    // The decoration is taken to be the first child of the mount; an empty mount has no lamps to
    // switch.
    engine::GameObject* top = ChildAt(truck, "Chassis/Head/Upgrade/Top");
    if (!top || top->transform()->childCount() == 0) return;
    SetActiveAt(top->transform()->GetChild(0)->gameObject(), "Light", on);
}

// Sets the lamp's glow and the projected light: farClip is how far the beam reaches, fieldOfView
// how wide it spreads. The colour goes into the shared material, so other renderers using that
// material change with it.
void beam(const engine::GameObject* lights, engine::Color glow, float farClip, float fieldOfView) {
    if (auto* head = ComponentAt<engine::Renderer>(lights, "HeadLight/Head"))
        if (engine::Material* m = head->sharedMaterial()) m->setColor(glow);
    if (auto* projector = ComponentAt<engine::Projector>(lights, "HeadLight/Projector")) {
        projector->farClipPlane = farClip;
        projector->fieldOfView = fieldOfView;
    }
}

}  // namespace

// The tag alone is not enough, since a trailer still waiting to be hitched carries it too. The
// contact flag keeps the truck's switch from lighting that one.
engine::GameObject* DashboardButtons::trailerLights() const {
    engine::GameObject* tagged = engine::Scene::FindWithTag("Trailer");
    return tagged && Prefs::IsTrailerContacted ? ChildAt(tagged, "Chassis/Lights") : nullptr;
}

// Each press moves one step round the cycle off, low beam, high beam, off. The two beam flags hold
// the current step.
void DashboardButtons::headlight() {
    vehicle::CarController* cc = carController.get();
    if (!cc || !cc->canControl || cc->AIController) return;
    engine::GameObject* lights = ChildAt(cc->gameObject(), "Chassis/Lights");
    engine::GameObject* towed = trailerLights();
    // Low to high. The early return matters: this step sets the high-beam flag, and the last block
    // would otherwise switch everything off in the same press.
    if (!cc->highBeamHeadLightsOn && cc->lowBeamHeadLightsOn) {
        setColor(Headlights, engine::Color(0, 1, 1, 1));
        beam(lights, engine::Color(1, 1, 1, 1), 90, 80);
        cc->lowBeamHeadLightsOn = cc->highBeamHeadLightsOn = true;
        return;
    }
    // Off to low. The high-beam flag is still false here, so the block below is passed over.
    if (!cc->lowBeamHeadLightsOn) {
        beam(lights, engine::Color(1, 1, 1, 0.3f), 50, 70);
        SetActiveAt(lights, "HeadLight", true);
        SetActiveAt(lights, "Brake", true);
        SetActiveAt(towed, "Brake", true);
        cc->lowBeamHeadLightsOn = true;
        setColor(Headlights, engine::Color(0, 1, 0, 1));
        roofLight(cc->gameObject(), true);
    }
    if (cc->highBeamHeadLightsOn) {
        SetActiveAt(lights, "HeadLight", false);
        SetActiveAt(lights, "Brake", false);
        SetActiveAt(towed, "Brake", false);
        cc->lowBeamHeadLightsOn = cc->highBeamHeadLightsOn = false;
        setColor(Headlights, engine::Color(1, 1, 1, 1));
        roofLight(cc->gameObject(), false);
    }
}

// Pressing the active direction switches it off, while another direction takes over from it.
// Lamps, telltales and button faces are all cleared first, so going from hazard to left leaves
// nothing lit on the right.
void DashboardButtons::SignalClick(std::string direction) {
    // Restarting the count gives a newly chosen direction its full run of steps.
    signalTime = 0;
    setColor(leftIndicator, engine::Color(1, 1, 1, 1));
    setColor(rightIndicator, engine::Color(1, 1, 1, 1));
    for (auto* lamp : {&truckLeftIndicator, &truckRightIndicator, &trailerLeftIndicator, &trailerRightIndicator})
        setActive(*lamp, false);
    for (auto* face : {&leftIndicatorButton, &rightIndicatorButton, &hazardButton}) setColor(*face, Idle);
    engine::GameObject* truck = carController ? carController->gameObject() : nullptr;
    if (signal == direction) {
        blinking = false;
        signal = "";
        // The flasher's own last step ends by itself; only a press stops it from outside.
        if (!inBlinkStep_ && blink_) StopCoroutine(blink_);
        blink_ = {};
        SetActiveAt(truck, "Sounds/Blinker", false);
        return;
    }
    if (direction == "left") setColor(leftIndicatorButton, Active);
    else if (direction == "right") setColor(rightIndicatorButton, Active);
    else if (direction == "hazard") setColor(hazardButton, Active);
    // The flasher reads this field at each step, so changing it redirects a flasher that is
    // already running; no second one is started.
    signal = direction;
    // The relay is switched on before the flasher's first step plays it.
    SetActiveAt(truck, "Sounds/Blinker", true);
    engine::AudioSource* sound = relay(truck);
    // A finished coroutine leaves its handle set, hence the done() test. If the flasher is still
    // running, the press just sounds the relay.
    if (!blink_ || blink_.done()) blink_ = StartCoroutine(LightBlinking(0.5f));
    else if (sound) sound->Play();
}

// Switches telltale, truck lamp and trailer lamp together. The signal field decides which side is
// meant, and when it is empty no lamp is touched.
void DashboardButtons::Signal(std::string, bool isOn) {
    engine::Color telltale = isOn ? engine::Color(0, 1, 0, 1) : engine::Color(1, 1, 1, 1);
    auto left = [&] {
        setColor(leftIndicator, telltale);
        setActive(truckLeftIndicator, isOn);
        setActive(trailerLeftIndicator, isOn);
    };
    auto right = [&] {
        setColor(rightIndicator, telltale);
        setActive(truckRightIndicator, isOn);
        setActive(trailerRightIndicator, isOn);
    };
    if (signal == "left") {
        left();
    } else if (signal == "right") {
        right();
    } else if (signal == "hazard") {
        if (isOn) {
            right();
            left();
        } else {
            left();
            right();
        }
    }
}

// Alternates lit and dark every half second, beginning lit. The truck is looked up again at each
// step, so the loop survives the truck going away.
engine::Routine DashboardButtons::LightBlinking(float) {
    bool lit = true;
    blinking = true;
    while (blinking) {
        engine::GameObject* truck = carController ? carController->gameObject() : nullptr;
        if (auto* sound = relay(truck)) {
            if (lit) sound->Play();
            else sound->Stop();
        }
        Signal(signal, lit);
        lit = !lit;
        signalTime += 1;
        // A left or right signal ends itself at the tenth step. Uninterrupted, steps 1, 3, 5, 7
        // and 9 are lit and step 10 is dark, so it flashes five times in about 4.5 seconds. Hazard
        // lights have no such limit and run until pressed off.
        if (signal != "hazard" && signalTime >= 10) {
            inBlinkStep_ = true;
            // Passing the current signal takes SignalClick's switch-off branch, so faces, lamps
            // and relay are reset in one place.
            SignalClick(signal);
            inBlinkStep_ = false;
            blinking = false;
            co_return;
        }
        co_await engine::WaitForSeconds(0.5f);
    }
}

}  // namespace game
