#pragma once
// Game time. Scaled time stops at timeScale 0 (and with it fixed steps and scaled waits);
// unscaled time and the real-time clock keep running. The runtime advances it by the
// delta it is given each frame, so a fixed delta steps the game deterministically.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;           // scaled seconds since start
    double unscaledTime = 0;
    double fixedTime = 0;
    double realtime = 0;       // real seconds since start (unaffected by the time scale)
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // one frame never simulates more than this
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    // Inside FixedUpdate this is the fixed step, as behaviours expect.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float s);
    static float timeScale();
    static void setTimeScale(float s);
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static std::uint64_t frameCount();
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float s);
};

}  // namespace engine
