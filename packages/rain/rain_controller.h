#pragma once
// Rain around the player. The weather sets its intensity (0..1), which scales how many drops
// fall and how loud the rain sounds; switching the component off (a tunnel) or its object
// inactive (a dry spell) stops both while keeping the intensity for when it comes back.
// The drops are plain numbers a renderer draws as a box of falling streaks around the
// main camera.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace rain {

struct RainParticles {
    int dropCount = 0;         // drops in the air at any moment
    float emissionRate = 0;    // new drops a second
    engine::Vector3 center;    // middle of the rain box, in the world
    engine::Vector3 areaSize;  // width, height and depth of the box
    float fallSpeed = 0;       // metres a second
};

class RainController : public engine::Component {
public:
    float maxEmission = 3000;  // drops a second at full strength
    engine::Vector3 areaSize{40, 20, 40};
    float fallSpeed = 10;
    float maxVolume = 1;  // sound volume at full strength
    engine::Handle<engine::AudioSource> sound;  // the looping rain sound, following the intensity

    // 0..1, set by the weather while playing; every scene starts dry.
    float intensity() const { return intensity_; }
    void setIntensity(float value);
    bool isRaining() const { return intensity_ > 0 && isActiveAndEnabled(); }
    float emissionRate() const { return isRaining() ? maxEmission * intensity_ : 0; }
    float soundVolume() const { return isRaining() ? maxVolume * intensity_ : 0; }
    RainParticles particles() const;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
    void OnDisable() override;

private:
    float intensity_ = 0;
    mutable engine::Handle<engine::GameObject> camera_;
};

}  // namespace rain
