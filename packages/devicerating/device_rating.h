#pragma once
// A hardware score of the device, on the scale the graphics presets are chosen by: about 8
// for a weak phone, 12-15 for a middle one and 16-20 for a strong one.
//
//   score = min(cores, 8)                  up to 8
//         + 2 x min(clock in GHz, 3)       up to 6  (2 GHz assumed when unknown)
//         + 0.75 x min(memory in GB, 8)    up to 6  (2 GB assumed when unknown)
//         - 2 for a software renderer (llvmpipe, softpipe, SwiftShader)
//
// e.g. 4 cores at 1.4 GHz with 2 GB: 8.3; 8 cores at 2 GHz with 3 GB: 14.25; 8 cores at
// 2.8 GHz with 8 GB: 19.6. A player or a test can force a score: the environment variable
// LONGHAUL_DEVICE_SCORE, else the setting "devicerating.override" (a float).
#include <string>

#include "engine/core/component.h"
#include "packages/devicerating/device_info.h"

namespace devicerating {

float ScoreDevice(const DeviceInfo& device);

// A component on the object that asks for the score (the menu's preview camera), and usable
// on its own where no scene is at hand.
class DeviceRating : public engine::Component {
public:
    // The front-end tells the renderer string once its graphics context is up; headless
    // runs keep "unknown".
    static void setGraphicsRenderer(std::string renderer);
    static const std::string& graphicsRenderer();

    // Detects this machine and scores it, or takes the forced score.
    void Run();
    float totalScore() const { return score_; }
    const DeviceInfo& device() const { return device_; }
    bool overridden() const { return overridden_; }

private:
    DeviceInfo device_;
    float score_ = 0;
    bool overridden_ = false;
};

}  // namespace devicerating
