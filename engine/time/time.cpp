/*
 * Reads and adjusts the clock values kept in the current runtime, so a runtime must be current
 * before any call here. Nothing in these methods advances time.
 */
#include "engine/time/time.h"

#include "engine/core/runtime.h"

namespace engine {

static TimeState& st() { return Runtime::current()->time; }

float Time::deltaTime() { return st().inFixedStep ? st().fixedDeltaTime : st().deltaTime; }
float Time::unscaledDeltaTime() { return st().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return st().fixedDeltaTime; }
void Time::setFixedDeltaTime(float s) { st().fixedDeltaTime = s; }
float Time::timeScale() { return st().timeScale; }
// A negative scale becomes 0, which stops scaled time instead of running it backwards.
void Time::setTimeScale(float s) { st().timeScale = s < 0 ? 0 : s; }
// Narrowed to float only on reading; the running total stays a double.
float Time::time() { return static_cast<float>(st().time); }
float Time::unscaledTime() { return static_cast<float>(st().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(st().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(st().realtime); }
std::uint64_t Time::frameCount() { return st().frameCount; }
float Time::maximumDeltaTime() { return st().maximumDeltaTime; }
void Time::setMaximumDeltaTime(float s) { st().maximumDeltaTime = s; }

}  // namespace engine
