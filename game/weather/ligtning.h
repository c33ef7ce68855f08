#pragma once
// Lightning during heavy rain, on "Assets/Rain/Ligtning" (the weather switches the object on
// for a shower and off when it has faded out). A once-a-second counter brings a flash every
// 17 to 26 seconds when the rain is heavier than 0.5, and thunder two ticks after each
// counter reset, also in light rain; a flash flickers the light on this object, the two bolts
// of the sky and the sky's brightness for one tick.
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/render/light.h"
#include "engine/routines/routine.h"

namespace sky {
class SkyController;
}
namespace vehicle {
class CameraRig;
}

namespace game {

class Ligtning : public engine::Component {
public:
    std::vector<engine::Handle<engine::AudioClip>> strikeSound;  // the two thunder clips
    engine::Handle<engine::AudioSource> audio1;
    bool striking = false;
    bool isSetFalse = true;
    // The counter carries over from one shower to the next.
    float lastStrike = 6;
    float nextStrike = 15;
    float rainIntensity = 0;
    engine::Handle<engine::Light> myLight;
    engine::Handle<sky::SkyController> sky;
    engine::Handle<engine::GameObject> Lightning, Lightning2;
    engine::Handle<vehicle::CameraRig> cc;
    float brightness = 1.5f;

    // One tick of the strike counter.
    void Tick();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine Counter();
    void playThunder();
    void findCameraRig();
    void setBolts(bool first, bool second);
    void setLight(bool on);
    void setSkyBrightness(float b);
};

}  // namespace game
