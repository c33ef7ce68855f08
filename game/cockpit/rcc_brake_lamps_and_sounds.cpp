// The brake lamps and the driving sounds of the on-screen controls.
#include "engine/math/random.h"
#include "engine/time/time.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/cockpit/scene_paths.h"

namespace game {

void RCC_MobileButtons::glowToward(float red, float alpha, float fraction) {
    if (!brakeMaterial) return;
    engine::Color c = brakeMaterial->color();
    c.r = engine::Mathf::Lerp(c.r, red, fraction);
    c.a = engine::Mathf::Lerp(c.a, alpha, fraction);
    brakeMaterial->setColor(c);
}

void RCC_MobileButtons::rearLamps(bool on) {
    if (truckBrakeLight) truckBrakeLight->SetActive(on);
    if (trailerBrakeLight) trailerBrakeLight->SetActive(on);
}

void RCC_MobileButtons::Brake(float input) {
    // Both flags are set ahead of the early return, so even a brake held at full keeps the air
    // sound and the release step armed.
    playAirBrake = true;
    isBrakeSetOff = false;
    if (isBrakeSetOn) return;
    if (!lowBeam()) {
        if (db) db->CancelCC(false);
        rearLamps(true);
    }
    glowToward(1, 1, 15 * engine::Time::fixedDeltaTime());
    // Full input latches the brake, and further calls stop above until BrakeOff has run to its
    // end.
    if (input >= 1) isBrakeSetOn = true;
}

// Fades the glow on each call while the pedal comes up. Once input reaches 0 it does the release
// work one time and latches until the next Brake.
void RCC_MobileButtons::BrakeOff(float input) {
    if (isBrakeSetOff) return;
    glowToward(0.7f, 0.35f, 15 * engine::Time::fixedDeltaTime());
    if (input > 0) return;
    isBrakeSetOff = true;
    isBrakeSetOn = false;
    // AirBrakeSound arms this flag, so the release sound follows a press that started the air
    // sound.
    if (playBrakeOff) {
        if (brakeOff) brakeOff->Play();
        playBrakeOff = false;
    }
    if (!lowBeam()) rearLamps(false);
}

void RCC_MobileButtons::Horn(bool isPressing) {
    engine::GameObject* truck = carController ? carController->gameObject() : nullptr;
    // Repeated calls with the same state are dropped, so holding the horn does not restart its
    // sound.
    if (isPressing == isHornPlaying) return;
    isHornPlaying = isPressing;
    engine::GameObject* horn = ChildAt(truck, "Sounds/Horn");
    if (!horn) return;
    auto* source = horn->GetComponent<engine::AudioSource>();
    if (isPressing) {
        horn->SetActive(true);
        if (source) source->Play();
    } else {
        if (source) source->Stop();
        horn->SetActive(false);
    }
}

// Sounds once for each press, and only after Brake has armed it. Letting go disarms it until Brake
// is called again.
void RCC_MobileButtons::AirBrakeSound(bool isPressing) {
    if (isPressing) {
        if (isAirPlaying || !playAirBrake) return;
        if (airBrake) {
            airBrake->gameObject()->SetActive(true);
            // An empty list keeps the clip already on the source. With three clips the index must
            // be 0 to 2, which relies on Range leaving out its upper bound.
            if (!airBrakes.empty())
                airBrake->clip = airBrakes[engine::Random::Range(0, static_cast<int>(airBrakes.size()))].get();
            airBrake->Play();
        }
        isAirPlaying = true;
        playBrakeOff = true;
    } else if (isAirPlaying) {
        if (airBrake) airBrake->gameObject()->SetActive(false);
        isAirPlaying = false;
        playAirBrake = false;
    }
}

// The first two branches handle the moments of pressing and releasing. The first press also runs
// on to the end, so volume and pitch are set in that same call.
void RCC_MobileButtons::RetarderSound(bool isPressing) {
    if (isPressing && !isRetarderPlaying) {
        isRetarderPlaying = true;
        if (retarder) {
            retarder->gameObject()->SetActive(true);
            retarder->Play();
        }
        if (!lowBeam()) {
            if (db) db->CancelCC(false);
            rearLamps(true);
        }
        glowToward(1, 1, 1);
    } else if (!isPressing && isRetarderPlaying) {
        isRetarderPlaying = false;
        if (retarder) {
            retarder->Stop();
            retarder->gameObject()->SetActive(false);
        }
        glowToward(0.7f, 0.4f, 1);
        if (!lowBeam()) rearLamps(false);
        return;
    }
    if (!isPressing || !retarder || !carController) return;
    float t = engine::Mathf::Clamp01(carController->speed / 100);
    // Volume and pitch rise with speed up to 100. At 50, t is 0.5: volume is 0.03 inside the cab
    // or 0.55 outside, and pitch is 0.6.
    retarder->volume = carController->cameraInside ? 0.01f + (0.05f - 0.01f) * t : 0.3f + (0.8f - 0.3f) * t;
    retarder->pitch = 1.2f * t;
}

}  // namespace game
