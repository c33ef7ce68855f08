#pragma once
// The ears of the scene, usually on the main camera; the static calls reach the master
// volume and pause of the current runtime's audio.
#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
public:
    static float volume();
    static void setVolume(float v);  // clamped to 0..1
    static bool pause();
    static void setPause(bool paused);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
