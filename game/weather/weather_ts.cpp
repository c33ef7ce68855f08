/*
 * Runs showers and wipers on two clocks. Tick, once a second, counts the dry wait and the shower's
 * length and raises startRain or stopRain. Update, each frame, moves currentIntensity toward the
 * drawn intensity or toward zero and hands it to SetRain, which spreads that one number over
 * drops, lightning, sky, fog, glass and road. Start has to note the dry sky and fog before the
 * first SetRain, because later values are worked out from them. SetWipers binds the blades of one
 * truck at a time, and Tick polls wiperSpeed.
 */
#include "game/weather/weather_ts.h"

#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "game/cockpit/player_truck.h"
#include "game/cockpit/scene_paths.h"
#include "game/weather/ligtning.h"
#include "game/weather/wiper_anim.h"
#include "packages/rain/rain_controller.h"
#include "packages/sky/sky_controller.h"

namespace game {

using engine::GameObject;

namespace {
constexpr const char* kWiperAssembly = "Chassis/Head/Interior/Wiper";

GameObject* objectOf(const engine::Component* c) { return c ? c->gameObject() : nullptr; }

void setActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void WeatherTs::Start() {
    sky = SceneComponent<sky::SkyController>("Assets/Sky Dome");
    if (!sky) sky = engine::Scene::FindObjectOfType<sky::SkyController>();
    GameObject* rainObject = SceneObject("Assets/Rain");
    if (rainObject) rainParticle = rainObject->GetComponent<rain::RainController>();
    if (rainObject) ligtning = ComponentAt<Ligtning>(rainObject, "Ligtning");
    if (!sky) engine::Debug::LogWarning("Weather: no sky on \"Assets/Sky Dome\"; showers leave the sky as it is");
    if (!rainParticle) engine::Debug::LogWarning("Weather: no rain on \"Assets/Rain\"; showers fall without drops");
    if (!ligtning) engine::Debug::LogWarning("Weather: no lightning on \"Assets/Rain/Ligtning\"; showers come without thunder");

    if (sky) {
        orjCoverage = sky->clouds.coverage;
        orjAttenuation = sky->clouds.attenuation;
        orjBrightness = sky->atmosphere.brightness;
        orjCloudBrightness = sky->clouds.brightness;
    }
    orjFog = engine::RenderSettings::fogEndDistance();
    for (auto& m : RoadMaterials)
        if (m) {
            // The same dry values that SetRain(0) gives, so the road starts dry whatever the
            // materials held before.
            m->SetFloat("_GlossMapScale", 0.7f);
            m->SetFloat("_OcclusionStrength", 0.5f);
        }
    drawNextShower();
    StartCoroutine(Schedule());
    SetWipers();
}

// Strength is at least 0.6, above the 0.5 that lightning needs. Climbing from zero, a shower of
// 0.6 passes that mark after about 18 seconds and one of 1.0 after about 7.
void WeatherTs::drawNextShower() {
    rainMinute = engine::Random::Range(rainMinuteMin, rainMinuteMax);
    duration = engine::Random::Range(durationMin, durationMax);
    intensity = engine::Random::Range(0.6f, 1.0f);
}

engine::Routine WeatherTs::Schedule() {
    for (;;) {
        co_await engine::WaitForSeconds(1);
        Tick();
    }
}

void WeatherTs::Tick() {
    // A truck swap the dealership did not tell us about still gets its wipers.
    if (vehicle::CarController* truck = PlayerTruck(); truck && truck->gameObject() != boundTruck_.get()) SetWipers();

    timer += 1;
    // One timer serves the dry wait and the shower, as it returns to zero at each change. With
    // rainMinute 3 the shower starts when timer reaches 180, and duration is then counted from
    // zero.
    minutes = timer / 60;
    if (!startRain && minutes >= rainMinute) startShower();
    if (startRain && !stopRain && minutes >= duration) {
        // Update fades the rain from here on while the next dry wait already counts. The new
        // intensity does not disturb the fade, which goes toward zero.
        stopRain = true;
        startRain = false;
        timer = minutes = 0;
        drawNextShower();
    }

    // The flags remember that a step has been applied, so a steady wiperSpeed is not applied again
    // every second. A change of the switch shows at the next tick.
    if (!isWiperSet && wiperSpeed == 1) {
        isWiperSet = true;
        runWipers(0.7f);
    }
    if (!isWiperSet1 && wiperSpeed == 2) {
        isWiperSet1 = true;
        runWipers(1);
    }
    // Off also after a fast step that came without the slow one (a rebind while fast).
    if ((isWiperSet || isWiperSet1) && wiperSpeed == 0) {
        isWiperSet = isWiperSet1 = false;
        // The blades stay active so that they can finish their sweep; only the sound is cut at
        // once.
        for (WiperAnim* a : {anim.get(), anim1.get()})
            if (a) a->setOff = true;
        if (engine::AudioSource* s = wiperSound()) s->Stop();
    }
}

void WeatherTs::startShower() {
    startRain = true;
    // Matters when the last shower is still fading: the new one then climbs from the present
    // intensity instead of being pulled toward zero.
    stopRain = false;
    timer = minutes = 0;
    setShowerObjects(true);
}

void WeatherTs::setShowerObjects(bool on) {
    setActive(objectOf(rainParticle.get()), on);
    // Switching this object also starts and stops the lightning counter, through its OnEnable and
    // OnDisable.
    setActive(objectOf(ligtning.get()), on);
    if (sky) SetActiveAt(sky->gameObject(), "Lightning", on);
    SetActiveAt(wipers.get(), "Rain", on);
    SetActiveAt(wipers.get(), "Rain2", on);
}

void WeatherTs::runWipers(float speed) {
    for (WiperAnim* a : {anim.get(), anim1.get()}) {
        if (!a) continue;
        // A blade still finishing its parking sweep keeps going instead.
        a->setOff = false;
        a->gameObject()->SetActive(true);
    }
    for (engine::Animation* player : {anmtr1.get(), anmtr2.get()})
        if (player) player->speed = speed;
    if (engine::AudioSource* s = wiperSound()) {
        s->pitch = speed;
        // A sound already running only changes pitch; another Play would start the clip over.
        if (!s->isPlaying()) s->Play();
    }
}

engine::AudioSource* WeatherTs::wiperSound() { return GetComponent<engine::AudioSource>(); }

void WeatherTs::SetWipers() {
    vehicle::CarController* truck = PlayerTruck();
    // Noted before the early return below, so a truck without wipers is searched and warned about
    // once, not on each tick.
    boundTruck_ = truck ? truck->gameObject() : nullptr;
    wipers = ChildAt(boundTruck_.get(), kWiperAssembly);
    rainDrops = nullptr;
    anim = anim1 = nullptr;
    anmtr1 = anmtr2 = nullptr;
    if (!wipers) {
        if (truck) engine::Debug::LogWarning("Weather: the truck " + truck->gameObject()->name() + " has no wipers at \"" + kWiperAssembly + "\"");
        return;
    }
    if (auto* r = ComponentAt<engine::Renderer>(wipers.get(), "Rain")) rainDrops = r->sharedMaterial();
    anim = ComponentAt<WiperAnim>(wipers.get(), "Wiper1");
    anim1 = ComponentAt<WiperAnim>(wipers.get(), "Wiper2");
    anmtr1 = ComponentAt<engine::Animation>(wipers.get(), "Wiper1");
    anmtr2 = ComponentAt<engine::Animation>(wipers.get(), "Wiper2");
    // The new truck starts with its blades at rest: the next tick applies the wiper step
    // again, and the glass is as wet as the weather.
    isWiperSet = isWiperSet1 = false;
    // startRain counts as well, because a shower that has just begun still has intensity 0.
    const bool wet = currentIntensity > 0 || startRain;
    SetActiveAt(wipers.get(), "Rain", wet);
    SetActiveAt(wipers.get(), "Rain2", wet);
    if (rainDrops) rainDrops->setColor({1, 1, 1, currentIntensity});
}

// Works from the dry baselines, so repeated calls do not add up. A v of 0.8 raises cloud coverage
// by 0.4, lowers sky brightness by 0.4, brings the fog end 480 nearer and sets gloss to 0.86 and
// occlusion to 0.26.
void WeatherTs::SetRain(float v) {
    if (Ligtning* l = ligtning.get()) l->rainIntensity = v;
    if (rain::RainController* r = rainParticle.get()) r->setIntensity(v);
    if (sky::SkyController* s = sky.get()) {
        s->atmosphere.fogginess = v;
        s->clouds.coverage = orjCoverage + 0.5f * v;
        s->clouds.attenuation = orjAttenuation - 0.1f * v;
        s->clouds.sharpness = v;
        s->clouds.brightness = orjCloudBrightness - 0.3f * v;
        s->atmosphere.brightness = orjBrightness - 0.5f * v;
    }
    engine::RenderSettings::setFogEndDistance(orjFog - 600 * v);
    if (rainDrops) rainDrops->setColor({1, 1, 1, v});
    for (auto& m : RoadMaterials)
        if (m) {
            m->SetFloat("_GlossMapScale", 0.7f + 0.2f * v);
            m->SetFloat("_OcclusionStrength", 0.5f - 0.3f * v);
        }
    // Only an exact 0 switches the shower's objects off; a small remainder would leave them
    // running.
    if (v == 0) setShowerObjects(false);
}

void WeatherTs::Update() {
    // Closes about a tenth of the remaining gap per second, so changes are quick at first and then
    // slow down.
    const float step = 0.1f * engine::Time::deltaTime();
    if (startRain && currentIntensity != intensity) {
        currentIntensity = engine::Mathf::Lerp(currentIntensity, intensity, step);
        SetRain(currentIntensity);
        if (currentIntensity == intensity) startRain = false;
    }
    if (stopRain && currentIntensity != 0) {
        currentIntensity = engine::Mathf::Lerp(currentIntensity, 0, step);
        SetRain(currentIntensity);
        // The fade gets ever slower near zero, so it is cut off at 0.05, about 30 seconds after
        // starting from 1.0. The literal 0 then meets the test at the end of SetRain.
        if (currentIntensity <= 0.05f) {
            currentIntensity = 0;
            SetRain(0);
            stopRain = false;
        }
    }
}

void WeatherTs::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("RoadMaterials", RoadMaterials);
    v("rainMinuteMin", rainMinuteMin);
    v("rainMinuteMax", rainMinuteMax);
    v("durationMin", durationMin);
    v("durationMax", durationMax);
    v("wiperSpeed", wiperSpeed);
}

LH_REGISTER_COMPONENT(WeatherTs, t) {
    t.method("SetWipers", &WeatherTs::SetWipers);
    t.method("SetRain", &WeatherTs::SetRain);
}

}  // namespace game
