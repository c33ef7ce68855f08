#pragma once
// The look of the sky for a sun position and the weather's sky settings, as plain values a
// renderer and the scene's light can take: which way the light falls, its colour and
// strength, the fog and ambient colours, and how a high-dynamic-range sky is exposed.
#include "engine/core/fields.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "packages/sky/solar_position.h"

namespace sky {

struct Atmosphere {
    float brightness = 1.5f;  // 1.5 is the clear sky; lightning flashes push it to 2
    float fogginess = 0;      // 0 clear .. 1 rain-grey haze
    void Fields(engine::FieldVisitor& v) {
        v("brightness", brightness);
        v("fogginess", fogginess);
    }
};

struct Clouds {
    float coverage = 0.3f;     // share of the sky under cloud, 0..1
    float sharpness = 0;       // how hard the cloud edges are, 0..1
    float attenuation = 0.6f;  // how much light a cloud holds back, 0..1
    float brightness = 1;      // lit colour of the clouds
    void Fields(engine::FieldVisitor& v) {
        v("coverage", coverage);
        v("sharpness", sharpness);
        v("attenuation", attenuation);
        v("brightness", brightness);
    }
};

struct SkyLighting {
    engine::Vector3 sunDirection;    // towards the sun
    engine::Vector3 moonDirection;   // towards the moon
    engine::Vector3 lightDirection;  // the way the scene light travels (from sun by day, moon by night)
    float dayNightBlend = 0;         // 0 night .. 1 day, smooth through twilight
    bool isDay = false;              // the sun is above the horizon
    engine::Color lightColor;
    float lightIntensity = 0;
    engine::Color fogColor;
    engine::Color ambientColor;
    engine::Color cloudColor;
    float exposure = 1;  // tone-mapping exposure of the sky; 1 in low dynamic range
};

// Colours are held within 0..1 unless highDynamicRange is set.
SkyLighting EvaluateSky(SunPosition sun, const Atmosphere& atmosphere, const Clouds& clouds, bool highDynamicRange);

// The day-night blend alone: 0 with the sun 6 degrees below the horizon, 1 at 6 above.
float DayNightBlend(float sunElevation);

}  // namespace sky
