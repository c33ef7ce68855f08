/*
 * Times flashes and thunder with a counter and draws the flicker frame by frame. Tick, run each
 * second by Counter, moves lastStrike toward nextStrike and sets striking; Update reads that flag,
 * flickers light, bolts and sky while it holds, and puts them back once afterwards. rainIntensity
 * is set from outside and decides only whether a flash comes, not whether the counter runs.
 */
#include "game/weather/ligtning.h"

#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "game/cockpit/scene_paths.h"
#include "packages/sky/sky_controller.h"
#include "packages/vehicle/camera_rig.h"

namespace game {

void Ligtning::Awake() {
    myLight = GetComponent<engine::Light>();
    Lightning = SceneObject("Assets/Sky Dome/Lightning/1");
    Lightning2 = SceneObject("Assets/Sky Dome/Lightning/2");
    sky = engine::Scene::FindObjectOfType<sky::SkyController>();
    findCameraRig();
    audio1 = gameObject()->AddComponent<engine::AudioSource>();
    audio1->playOnAwake = false;
    if (!myLight) engine::Debug::LogWarning("Lightning: no flash light on " + gameObject()->path());
    if (!Lightning || !Lightning2) engine::Debug::LogWarning("Lightning: the bolts \"Assets/Sky Dome/Lightning/1\" and \"/2\" are missing");
}

void Ligtning::OnEnable() { StartCoroutine(Counter()); }

engine::Routine Ligtning::Counter() {
    for (;;) {
        co_await engine::WaitForSeconds(1);
        Tick();
    }
}

void Ligtning::Tick() {
    lastStrike += 1;
    // Both numbers are whole, so the equality is met exactly. With nextStrike 15 the flash starts
    // at 15 and ends at 16; the next tick resets the counter to 0, and thunder follows when it
    // reaches 1, three seconds after the flash began.
    if (lastStrike == nextStrike) {
        if (rainIntensity > 0.5f) {
            // The bolts stand where the player looks, give or take.
            if (Lightning)
                if (engine::Transform* dome = Lightning->transform()->parent()) {
                    engine::Camera* camera = engine::Camera::main();
                    float yaw = camera ? camera->transform()->eulerAngles().y : 0;
                    // A camera yaw of 90 gives the bolts a yaw between 40 and 140.
                    dome->setEulerAngles({0, yaw + engine::Random::Range(-50.0f, 50.0f), 0});
                    // Our sky dome stays at the map's origin: the bolts go up around the player.
                    if (camera) {
                        engine::Vector3 eye = camera->transform()->position();
                        dome->setPosition({eye.x, dome->position().y, eye.z});
                    }
                }
            striking = true;
            isSetFalse = false;
            // Saved before Update starts to flicker, as the rain may have dimmed the sky since the
            // last strike; the unlit frames and the end of the flash return to this value.
            if (sky) brightness = sky->atmosphere.brightness;
        }
    } else {
        striking = false;
    }
    if (lastStrike > nextStrike + 1) {
        lastStrike = 0;
        nextStrike = static_cast<float>(engine::Random::Range(15, 25));
    }
    if (lastStrike == 1 && audio1 && !audio1->isPlaying()) playThunder();
}

void Ligtning::playThunder() {
    if (strikeSound.size() < 2 || !strikeSound[0] || !strikeSound[1]) {
        engine::Debug::LogWarning("Lightning: two thunder clips are needed on " + gameObject()->path());
        return;
    }
    // The rig may be missing at Awake, so it is sought again here; without one the thunder plays
    // at full volume.
    if (!cc) findCameraRig();
    audio1->clip = engine::Random::value() > 0.5f ? strikeSound[0] : strikeSound[1];
    // Inside the cab the thunder is muffled.
    audio1->volume = cc && cc->cameraMode() == vehicle::CameraRig::Attached ? 0.2f : 1.0f;
    audio1->Play();
}

void Ligtning::Update() {
    if (striking) {
        // Drawn anew each frame: the flash is lit about 90% of the time, the first bolt 40% and
        // the second 30%.
        const bool lit = engine::Random::value() > 0.1f;
        setLight(lit);
        setSkyBrightness(lit ? 2.0f : brightness);
        const bool first = engine::Random::value() > 0.6f;
        setBolts(first, engine::Random::value() > 0.7f);
    } else if (!isSetFalse) {
        // Makes the clean-up run once per flash, so the sky's brightness is left to others between
        // strikes.
        isSetFalse = true;
        setSkyBrightness(brightness);
        setBolts(false, false);
        setLight(false);
    }
}

// Ends a flash cut short, since Update no longer runs to do it. The coroutine must stop too,
// because OnEnable starts a new one and two would count double.
void Ligtning::OnDisable() {
    isSetFalse = true;
    setSkyBrightness(1.5f);
    setBolts(false, false);
    setLight(false);
    striking = false;
    StopAllCoroutines();
}

void Ligtning::findCameraRig() {
    if (engine::GameObject* camera = engine::Scene::FindWithTag("MainCamera")) cc = camera->GetComponent<vehicle::CameraRig>();
}

void Ligtning::setBolts(bool first, bool second) {
    if (Lightning) Lightning->SetActive(first);
    if (Lightning2) Lightning2->SetActive(second);
}

void Ligtning::setLight(bool on) {
    if (myLight) myLight->setEnabled(on);
}

void Ligtning::setSkyBrightness(float b) {
    if (sky) sky->atmosphere.brightness = b;
}

void Ligtning::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("strikeSound", strikeSound);
}

LH_REGISTER_COMPONENT(Ligtning, t) {}

}  // namespace game
