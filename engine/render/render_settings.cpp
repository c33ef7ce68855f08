/*
 * Serves the scene's lighting settings from one Values struct that belongs to the current runtime.
 * The static getters and setters reach it through self(), which looks it up again on each call, so
 * switching runtimes switches the settings too. A scene load works on the struct as a whole,
 * through values() and replace(). Setters store their argument unchecked, except for the
 * reflection intensity.
 */
#include "engine/render/render_settings.h"

#include "engine/render/light.h"
#include "engine/render/material.h"

namespace engine {

// The strings are the keys a visitor knows the settings by, so changing one also changes the
// record it reads or writes.
void RenderSettings::Values::Fields(FieldVisitor& v) {
    v("fog", fog);
    v("fogColor", fogColor);
    v("fogMode", fogMode);
    v("fogDensity", fogDensity);
    v("fogStartDistance", fogStartDistance);
    v("fogEndDistance", fogEndDistance);
    v("ambientSkyColor", ambientSkyColor);
    v("ambientEquatorColor", ambientEquatorColor);
    v("ambientGroundColor", ambientGroundColor);
    v("ambientIntensity", ambientIntensity);
    v("reflectionIntensity", reflectionIntensity);
    v("skybox", skybox);
    v("sun", sun);
}

// Returns a reference into the subsystem, which lets the setters assign straight through it. A
// runtime must be current before any accessor is called.
RenderSettings::Values& RenderSettings::self() {
    return Runtime::current()->ensureSubsystem<RenderSettings>().values_;
}

bool RenderSettings::fog() { return self().fog; }
void RenderSettings::setFog(bool on) { self().fog = on; }
Color RenderSettings::fogColor() { return self().fogColor; }
void RenderSettings::setFogColor(Color c) { self().fogColor = c; }
FogMode RenderSettings::fogMode() { return self().fogMode; }
void RenderSettings::setFogMode(FogMode m) { self().fogMode = m; }
float RenderSettings::fogDensity() { return self().fogDensity; }
void RenderSettings::setFogDensity(float d) { self().fogDensity = d; }
float RenderSettings::fogStartDistance() { return self().fogStartDistance; }
void RenderSettings::setFogStartDistance(float d) { self().fogStartDistance = d; }
float RenderSettings::fogEndDistance() { return self().fogEndDistance; }
void RenderSettings::setFogEndDistance(float d) { self().fogEndDistance = d; }
// Has no storage of its own: setting either this or the sky colour changes both, while the equator
// and ground colours stay as they were.
Color RenderSettings::ambientLight() { return self().ambientSkyColor; }
void RenderSettings::setAmbientLight(Color c) { self().ambientSkyColor = c; }
Color RenderSettings::ambientSkyColor() { return self().ambientSkyColor; }
void RenderSettings::setAmbientSkyColor(Color c) { self().ambientSkyColor = c; }
Color RenderSettings::ambientEquatorColor() { return self().ambientEquatorColor; }
void RenderSettings::setAmbientEquatorColor(Color c) { self().ambientEquatorColor = c; }
Color RenderSettings::ambientGroundColor() { return self().ambientGroundColor; }
void RenderSettings::setAmbientGroundColor(Color c) { self().ambientGroundColor = c; }
float RenderSettings::ambientIntensity() { return self().ambientIntensity; }
void RenderSettings::setAmbientIntensity(float i) { self().ambientIntensity = i; }
float RenderSettings::reflectionIntensity() { return self().reflectionIntensity; }
// Stores 1.5 as 1 and -0.2 as 0; the ambient intensity has no such limit.
void RenderSettings::setReflectionIntensity(float i) { self().reflectionIntensity = Mathf::Clamp01(i); }
Material* RenderSettings::skybox() { return self().skybox.get(); }
void RenderSettings::setSkybox(Material* m) { self().skybox = m; }
Light* RenderSettings::sun() { return self().sun.get(); }
void RenderSettings::setSun(Light* l) { self().sun = l; }

// This is a live view, so later setter calls show through it; copy the struct to keep the old
// values across a replace().
const RenderSettings::Values& RenderSettings::values() { return self(); }
// Overwrites every setting, so a field left at its default in v resets the running value.
void RenderSettings::replace(const Values& v) { self() = v; }

}  // namespace engine
