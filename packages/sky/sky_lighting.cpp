/*
 * Computes the sky's light and colours from the sun position and weather settings, with no state
 * kept between calls. The sun's elevation gives a day-night blend, which mixes night and day
 * colours; haze then greys them, and brightness and cloud shade scale them. Clamping comes last
 * and only in low dynamic range.
 */
#include "packages/sky/sky_lighting.h"

namespace sky {

using engine::Color;
using engine::Mathf::Clamp01;

namespace {

constexpr float TwilightDegrees = 6;
// Brightness is divided by this, so the default 1.5 gives a factor of 1 and 2 gives about 1.33.
constexpr float ClearBrightness = 1.5f;

constexpr Color NoonSun{1.0f, 0.96f, 0.9f};
constexpr Color LowSun{1.0f, 0.55f, 0.3f};
constexpr Color Moon{0.55f, 0.62f, 0.8f};
constexpr float MoonIntensity = 0.12f;
constexpr Color DayFog{0.64f, 0.74f, 0.86f};
constexpr Color NightFog{0.03f, 0.04f, 0.07f};
constexpr Color TwilightFog{0.85f, 0.52f, 0.36f};
constexpr Color DayAmbient{0.55f, 0.6f, 0.68f};
constexpr Color NightAmbient{0.05f, 0.06f, 0.1f};
constexpr Color NightCloud{0.08f, 0.09f, 0.12f};
constexpr float NightExposure = 2.0f;

Color Opaque(Color c) { return {c.r, c.g, c.b, 1}; }

Color Scaled(Color c, float s) { return Opaque(c * s); }

// Rain washes colour out towards a darker grey of the same lightness.
Color Greyed(Color c, float amount) {
    const float lightness = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const Color grey{lightness * 0.75f, lightness * 0.75f, lightness * 0.78f};
    return Opaque(Color::Lerp(c, grey, amount));
}

Color Clamped(Color c) { return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)}; }

}  // namespace

// The horizon gives 0.5; at 3 degrees the linear share is 0.75, which smoothing lifts to about
// 0.84.
float DayNightBlend(float sunElevation) {
    return engine::Mathf::SmoothStep(0, 1, engine::Mathf::InverseLerp(-TwilightDegrees, TwilightDegrees, sunElevation));
}

SkyLighting EvaluateSky(SunPosition sun, const Atmosphere& atmosphere, const Clouds& clouds, bool highDynamicRange) {
    SkyLighting out;
    out.sunDirection = DirectionInSky(sun.elevation, sun.azimuth);
    out.moonDirection = -out.sunDirection;
    out.isDay = sun.elevation > 0;
    // By night this equals sunDirection, which then points below the horizon, so the light still
    // falls downwards.
    out.lightDirection = out.isDay ? -out.sunDirection : -out.moonDirection;
    const float blend = DayNightBlend(sun.elevation);
    out.dayNightBlend = blend;

    const float brightness = atmosphere.brightness / ClearBrightness;
    const float haze = Clamp01(atmosphere.fogginess);
    // The default coverage 0.3 and attenuation 0.6 leave 1 - 0.18 = 0.82 of the light.
    const float cloudShade = 1 - Clamp01(clouds.coverage) * Clamp01(clouds.attenuation);

    // The sun reddens towards the horizon and whitens by 30 degrees up.
    const float sunHeight = Clamp01(sun.elevation / 30);
    if (out.isDay) {
        out.lightColor = Color::Lerp(LowSun, NoonSun, sunHeight);
        // Before clouds and brightness this runs from 0.3 at the horizon through 0.65 at 15
        // degrees to 1 from 30 degrees up.
        out.lightIntensity = (0.3f + 0.7f * sunHeight) * cloudShade * brightness;
    } else {
        out.lightColor = Moon;
        out.lightIntensity = MoonIntensity * cloudShade * brightness;
    }

    // Twilight warms the fog most when the blend is halfway.
    const float twilight = 4 * blend * (1 - blend) * 0.6f;
    // The twilight share peaks at 4 * 0.5 * 0.5 * 0.6 = 0.6 and is 0 in full day and full night.
    Color fog = Color::Lerp(Color::Lerp(NightFog, DayFog, blend), TwilightFog, twilight);
    out.fogColor = Scaled(Greyed(fog, haze), brightness);
    out.ambientColor = Scaled(Greyed(Color::Lerp(NightAmbient, DayAmbient, blend), haze), brightness * cloudShade);
    out.cloudColor = Scaled(Greyed(Color::Lerp(NightCloud, out.lightColor, blend), haze), clouds.brightness * brightness);

    if (highDynamicRange) {
        out.exposure = engine::Mathf::Lerp(NightExposure, 1, blend);
    } else {
        out.exposure = 1;
        // Only colours are clamped; lightIntensity can still pass 1, as with brightness 2 under a
        // high sun and no cloud.
        out.lightColor = Clamped(out.lightColor);
        out.fogColor = Clamped(out.fogColor);
        out.ambientColor = Clamped(out.ambientColor);
        out.cloudColor = Clamped(out.cloudColor);
    }
    return out;
}

}  // namespace sky
