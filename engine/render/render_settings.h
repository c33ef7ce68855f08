#pragma once
// The scene-wide lighting of the running game: fog, ambient colours, reflections, skybox.
// Each scene file may set them in its "renderSettings" record; loading a scene replaces
// them. Kept per runtime so tests never share them.
#include "engine/core/runtime.h"
#include "engine/math/color.h"

namespace engine {

class Light;
class Material;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings : public Subsystem {
public:
    struct Values {
        bool fog = false;
        Color fogColor{0.5f, 0.5f, 0.5f, 1};
        FogMode fogMode = FogMode::ExponentialSquared;
        float fogDensity = 0.01f;
        float fogStartDistance = 0;
        float fogEndDistance = 300;
        Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};
        Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1};
        Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1};
        float ambientIntensity = 1;
        float reflectionIntensity = 1;
        Handle<Material> skybox;
        Handle<Light> sun;
        void Fields(FieldVisitor& v);
    };

    static bool fog();
    static void setFog(bool on);
    static Color fogColor();
    static void setFogColor(Color c);
    static FogMode fogMode();
    static void setFogMode(FogMode m);
    static float fogDensity();
    static void setFogDensity(float d);
    static float fogStartDistance();
    static void setFogStartDistance(float d);
    static float fogEndDistance();
    static void setFogEndDistance(float d);
    // The ambient light is the sky colour of the ambient gradient.
    static Color ambientLight();
    static void setAmbientLight(Color c);
    static Color ambientSkyColor();
    static void setAmbientSkyColor(Color c);
    static Color ambientEquatorColor();
    static void setAmbientEquatorColor(Color c);
    static Color ambientGroundColor();
    static void setAmbientGroundColor(Color c);
    static float ambientIntensity();
    static void setAmbientIntensity(float i);
    static float reflectionIntensity();
    static void setReflectionIntensity(float i);  // clamped to 0..1
    static Material* skybox();
    static void setSkybox(Material* m);
    static Light* sun();
    static void setSun(Light* l);

    // All of them at once (a scene being loaded).
    static const Values& values();
    static void replace(const Values& v);

private:
    static Values& self();
    Values values_;
};

}  // namespace engine
