/*
 * Supplies the scalar maths for interpolation, wrapping, angles and easing towards a target. Most
 * of the longer helpers are built from Clamp01, Repeat and Sign, so a change to the edge cases of
 * those three reaches the angle and movement functions as well. The functions keep no state;
 * SmoothDamp updates a velocity that the caller passes back on each step.
 */
#pragma once
// Scalar helpers in degrees, matching the conventions the game code was written for.
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
// The smallest positive float, so adding it to an ordinary value changes nothing.
inline constexpr float Epsilon = 1.401298e-45f;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Abs(float v) { return std::fabs(v); }
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline float Sqrt(float v) { return std::sqrt(v); }
inline float Sin(float r) { return std::sin(r); }
inline float Cos(float r) { return std::cos(r); }
inline float Pow(float a, float b) { return std::pow(a, b); }

// Linear interpolation with the factor clamped to 0..1.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) {
    // Equal ends give 0 instead of a division by zero. The ends may be reversed: from 10 to 0, the
    // value 2.5 gives 0.75.
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}

// Wraps t into 0..length (never negative).
inline float Repeat(float t, float length) {
    // floor rounds down for negatives too: -30 with length 360 gives -30 + 360 = 330. The clamp
    // catches rounding at the ends. length must not be 0.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // The value climbs to length and comes back: with length 5, t = 7 gives 5 - |7 - 5| = 3.
    return length - std::fabs(t - length);
}

// Shortest signed difference between two angles, in -180..180.
inline float DeltaAngle(float current, float target) {
    // From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
// Interpolates angles along the shorter arc (across 0/360 where that is shorter).
inline float LerpAngle(float a, float b, float t) {
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    // The result is not wrapped: from 350 to 10 with t = 1 it is 370.
    return a + d * Clamp01(t);
}

inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself stops the value from stepping past it and back. A negative
    // maxDelta moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 at 1000. The Epsilon term keeps
    // it above zero, so 0 and 0 pass the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Rounds halves to even, as the engine the game was designed for does.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline float Round(float v) { return std::nearbyint(v); }

// Critically damped spring towards a target; velocity is kept by the caller.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = Infinity) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // The polynomial approximates e^x, so this stands for e^-x without calling std::exp.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the gap limits the speed; target is then moved to match, which is why original was
    // saved.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True once the output has reached or passed the real target, so it is pinned there instead of
    // overshooting.
    if ((original - current > 0.0f) == (output > original)) {
        output = original;
        velocity = (output - original) / deltaTime;
    }
    return output;
}

}  // namespace engine::Mathf
