/*
 * Assembles game objects in code so that the weather components can be tested without loading a
 * scene. SetUp builds the surroundings, leaves the rain, bolts, drops and blades switched off and
 * runs one frame; start() then adds the weather controller, so a test of the lightning alone can
 * do without it. Clips and materials are handed to Resources::keep, and the fixture holds plain
 * pointers to them and to the scene objects. Tests then change these objects directly and move
 * time on with step or run.
 */
#pragma once
// The driving scene's weather built in code: "Assets/Weather" with its wiper sound, the sky
// dome with its two bolts, "Assets/Rain" with the lightning under it, the main camera with
// the camera rig, and a truck whose wiper assembly has its drops and two sweeping blades.
#include <memory>
#include <string>

#include "engine/animation/animation.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/gameobject.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/weather/ligtning.h"
#include "game/weather/weather_ts.h"
#include "game/weather/wiper_anim.h"
#include "packages/rain/rain_controller.h"
#include "packages/sky/sky_controller.h"
#include "packages/vehicle/camera_rig.h"
#include "packages/vehicle/car_controller.h"
#include "tests/support/fixture.h"

namespace weather_test {

using namespace engine;
using game::Ligtning;
using game::WeatherTs;
using game::WiperAnim;

// One sweep of 1.5 s that ends with the parking event, as the trucks' blades have.
inline AnimationClip* sweepClip() {
    auto clip = std::make_unique<AnimationClip>();
    clip->wrapMode = WrapMode::Loop;
    // The first number of a key is its time, the other three are angles: the blade goes from 75 to
    // -5 in 0.75 s and back by 1.5 s. The event sits on that last key, so it comes when the blade
    // is back where it began.
    clip->AddCurve(":Transform.rotation", {{0, 0, 0, 75}, {0.75f, 0, 0, -5}, {1.5f, 0, 0, 75}});
    AnimationEvent end;
    end.time = 1.5f;
    // The handler is named by a string, so renaming it elsewhere would not fail to compile; the
    // sweep would just lose its end event.
    end.functionName = "EndFrame";
    clip->AddEvent(end);
    // Called by hand once the curve and the event are in place, since this clip is built here and
    // not loaded as an asset.
    clip->OnLoaded();
    // Ownership moves to Resources, so the pointer stays usable after the local unique_ptr is
    // gone. The downcast is valid because the object was created as this very type above.
    return static_cast<AnimationClip*>(Resources::keep(std::move(clip)));
}

inline AudioClip* clip(float seconds) {
    auto c = std::make_unique<AudioClip>();
    c->lengthSeconds = seconds;
    return static_cast<AudioClip*>(Resources::keep(std::move(c)));
}

// Makes a new material on each call, so the road and the drops of different trucks never share
// one.
inline Material* material() { return static_cast<Material*>(Resources::keep(std::make_unique<Material>())); }

struct Truck {
    GameObject* root = nullptr;
    GameObject* wiper = nullptr;
    GameObject *blade1 = nullptr, *blade2 = nullptr;
    Material* drops = nullptr;
};

class WeatherTest : public testing_support::EngineTest {
protected:
    GameObject* assets = nullptr;
    WeatherTs* weather = nullptr;
    AudioSource* wiperSound = nullptr;
    sky::SkyController* sky = nullptr;
    GameObject* bolt1 = nullptr;
    GameObject* bolt2 = nullptr;
    GameObject* rainObject = nullptr;
    rain::RainController* rain = nullptr;
    Ligtning* lightning = nullptr;
    Light* flash = nullptr;
    vehicle::CameraRig* rig = nullptr;
    Material* road = nullptr;
    Truck truck;

    // Passing false keeps the child's local transform, so a new child sits at its parent's origin
    // without rotation.
    static GameObject* child(GameObject* parent, const std::string& name) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(parent->transform(), false);
        return g;
    }

    static Truck makeTruck(const std::string& name) {
        Truck t;
        t.root = GameObject::Create(name);
        t.root->AddComponent<vehicle::CarController>();
        t.wiper = child(child(child(child(t.root, "Chassis"), "Head"), "Interior"), "Wiper");
        GameObject* drops = child(t.wiper, "Rain");
        t.drops = material();
        // Set as the shared material so that the renderer uses this very object, and a test
        // reading the truck's drops sees what was written through the renderer.
        drops->AddComponent<MeshRenderer>()->setSharedMaterial(t.drops);
        drops->SetActive(false);
        child(t.wiper, "Rain2")->SetActive(false);
        AnimationClip* sweep = sweepClip();
        // Loops over the addresses of the two fields, so one body both fills them and picks the
        // name. The blade goes off before its components are added, which keeps them from running
        // until something switches it on. Both blades play the same clip.
        for (GameObject** blade : {&t.blade1, &t.blade2}) {
            *blade = child(t.wiper, blade == &t.blade1 ? "Wiper1" : "Wiper2");
            (*blade)->SetActive(false);
            (*blade)->AddComponent<WiperAnim>();
            (*blade)->AddComponent<Animation>()->clip = sweep;
        }
        return t;
    }

    // Builds everything but the weather controller, which start() adds.
    void SetUp() override {
        assets = GameObject::Create("Assets");
        GameObject* dome = child(assets, "Sky Dome");
        sky = dome->AddComponent<sky::SkyController>();
        sky->dayLengthMinutes = 0;
        GameObject* bolts = child(dome, "Lightning");
        bolt1 = child(bolts, "1");
        bolt2 = child(bolts, "2");
        // The parent is off as well, so a bolt is visible only when both it and the parent are on;
        // activeSelf in the tests reads just the bolt's own switch.
        for (GameObject* g : {bolts, bolt1, bolt2}) g->SetActive(false);
        rainObject = child(assets, "Rain");
        rain = rainObject->AddComponent<rain::RainController>();
        GameObject* l = child(rainObject, "Ligtning");
        flash = l->AddComponent<Light>();
        flash->setEnabled(false);
        lightning = l->AddComponent<Ligtning>();
        lightning->strikeSound = {clip(5), clip(6)};
        // Switched off before the first frame, so the lightning's count has not moved when a test
        // starts its shower.
        rainObject->SetActive(false);

        GameObject* camera = GameObject::Create("Main Camera");
        camera->setTag("MainCamera");
        camera->AddComponent<Camera>();
        rig = camera->AddComponent<vehicle::CameraRig>();
        // With the rig disabled, the pose a test gives the camera is left alone, while its mode
        // can still be set.
        rig->setEnabled(false);

        truck = makeTruck("Volvo(Clone)");
        road = material();
        step();  // everything awake
    }

    // The object is inactive while it is put together, so the controller and the sound wake at
    // SetActive(true) with their fields already filled. Each call adds another "Weather" object,
    // so call it once per test.
    void start(float dryMin = 2, float dryMax = 4) {
        GameObject* w = child(assets, "Weather");
        w->SetActive(false);
        weather = w->AddComponent<WeatherTs>();
        weather->RoadMaterials = {road};
        weather->rainMinuteMin = dryMin;
        weather->rainMinuteMax = dryMax;
        wiperSound = w->AddComponent<AudioSource>();
        wiperSound->playOnAwake = false;
        wiperSound->loop = true;
        wiperSound->clip = clip(0.9f);
        w->SetActive(true);
        step();
    }

    // Seconds of game time in 60 Hz frames.
    void run(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }
};

}  // namespace weather_test
