#pragma once
// The weather of the driving scene on "Assets/Weather": a once-a-second schedule of dry
// spells and showers of random strength and length, a per-frame fade that carries the
// strength to the rain, sky, fog, road wetness, windscreen drops and lightning, and the
// truck's wipers following the cockpit's wiper button (wiperSpeed: 0 off, 1 slow, 2 fast).
// Nothing of it is saved: each drive starts dry.
#include <vector>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/routines/routine.h"

namespace rain {
class RainController;
}
namespace sky {
class SkyController;
}

namespace game {

class Ligtning;
class WiperAnim;

class WeatherTs : public engine::Component {
public:
    std::vector<engine::Handle<engine::Material>> RoadMaterials;
    engine::Handle<sky::SkyController> sky;
    engine::Handle<Ligtning> ligtning;
    engine::Handle<rain::RainController> rainParticle;

    float rainMinute = 0;  // the current dry spell, minutes
    float duration = 0;    // the current shower, minutes
    float intensity = 0;   // strength of the next or current shower, 0.6..1
    float currentIntensity = 0;
    float orjCoverage = 0, orjAttenuation = 0, orjBrightness = 0, orjFog = 0, orjCloudBrightness = 0;
    float rainMinuteMin = 2, rainMinuteMax = 4;
    float durationMin = 2, durationMax = 5;

    engine::Handle<engine::GameObject> wipers;  // "Chassis/Head/Interior/Wiper" of the driven truck
    engine::Handle<engine::Material> rainDrops;
    engine::Handle<WiperAnim> anim, anim1;
    engine::Handle<engine::Animation> anmtr1, anmtr2;
    int wiperSpeed = 0;

    float timer = 0;  // schedule ticks since the last start or stop of a shower
    float minutes = 0;
    bool startRain = false;  // a shower fades in or is at strength
    bool stopRain = false;   // a shower fades out
    bool isWiperSet = false, isWiperSet1 = false;

    // Rebinds the wipers to the truck the player now drives (also after a truck swap).
    void SetWipers();
    // Shows rain of strength v (0..1) everywhere it shows.
    void SetRain(float v);
    // One tick of the schedule (what the routine does each second).
    void Tick();

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    engine::Routine Schedule();
    void drawNextShower();
    void startShower();
    void setShowerObjects(bool on);
    void runWipers(float speed);
    engine::AudioSource* wiperSound();
    engine::Handle<engine::GameObject> boundTruck_;
};

}  // namespace game
