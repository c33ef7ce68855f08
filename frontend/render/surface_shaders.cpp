/*
 * Chooses, assembles and compiles the programs for world surfaces and for depth-only drawing.
 * surfaceVariant maps a material and the kind of view to a variant; buildSurfaceProgram turns that
 * variant, with the lamp and shadow choices, into defines placed before one shared vertex and
 * fragment source. What a define leaves out is gone from the program, so setting its uniforms
 * cannot bring it back. The choice in surfaceVariant and the defines per variant therefore have to
 * agree on what a material needs.
 */
#include "frontend/render/surface_shaders.h"

#include <string>

namespace frontend {

namespace {

// Has no #version line, since the builder's header supplies it. A mat4 attribute fills four
// consecutive locations and a mat3 three, hence 3-6 and 7-9. The normal is left at whatever length
// the matrix gives it and normalised per pixel. Texture coordinates are scaled, then shifted: with
// tiling 2 and offset 0.5, 0.25 becomes 1.0.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;         // per instance, locations 3-6
layout(location = 7) in mat3 iNormalMatrix;  // per instance, locations 7-9
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uMainST;    // tiling xy, offset zw
uniform vec4 uDetailST;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec2 vDetailUv;
out vec4 vShadowPos;
invariant gl_Position;  // the depth pass computes the same depths
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = iNormalMatrix * aNormal;
    vUv = aUv * uMainST.xy + uMainST.zw;
    vDetailUv = aUv * uDetailST.xy + uDetailST.zw;
    vShadowPos = uShadowMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

// Light is summed first, multiplied by albedo, then shine, emission and fog follow, so fog also
// covers highlights. Wetness runs from gloss 0.7 to 0.9: gloss 0.8 gives wet 0.5 and albedo times
// 0.75. Detail paint is doubled, so a texel of 0.5 changes nothing. Points outside the shadow map
// count as sunlit; a shadowed one at strength 0.8 keeps 0.2 of the sun. Fog from 50 to 300 leaves
// half the surface colour at distance 175. The lamp arrays hold four entries, so neither count may
// exceed 4.
constexpr const char* kFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec2 vDetailUv;
in vec4 vShadowPos;
uniform sampler2D uMainTex;
uniform sampler2D uDetailTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uSelfIllumination;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;      // black when the sun is off
uniform float uShadowStrength;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uFogOn;
uniform float uDetailOn;
uniform float uSpecularOn;
uniform vec3 uSpecularColor;
uniform float uSmoothness;
uniform float uReflection;
uniform int uSpotCount;
uniform vec3 uSpotPosition[4];
uniform vec3 uSpotDirection[4];
uniform vec3 uSpotColor[4];
uniform vec2 uSpotCone[4];  // cosine of the half angle, range
uniform float uBeamStrength;
uniform int uPointCount;
uniform vec3 uPointPosition[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
uniform float uGloss;      // negative: the material has none
uniform float uOcclusion;  // negative: the material has none
out vec4 fragColor;

#ifdef LAMPS
vec3 pointLight(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLamp = uPointPosition[i] - vWorldPos;
        float d = length(toLamp);
        float fade = clamp(1.0 - d / uPointRange[i], 0.0, 1.0);
        sum += uPointColor[i] * max(dot(n, toLamp / max(d, 0.0001)), 0.0) * fade * fade;
    }
    return sum;
}

vec3 spotLight(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uSpotCount; ++i) {
        vec3 toLamp = uSpotPosition[i] - vWorldPos;
        float d = length(toLamp);
        vec3 l = toLamp / max(d, 0.0001);
        float cone = dot(-l, uSpotDirection[i]);
        float edge = smoothstep(uSpotCone[i].x, mix(uSpotCone[i].x, 1.0, 0.35), cone);
        float fade = clamp(1.0 - d / uSpotCone[i].y, 0.0, 1.0);
        // A lamp's projector throws its pool of light whatever the angle it meets a surface
        // at, so the road far ahead, met at a grazing angle, is lit as well as a wall.
        // Brightest along the axis and near the lamp: a beam, not an evenly lit cone.
        float facing = smoothstep(0.0, 0.05, dot(n, l));
        float hot = mix(0.75, 1.15, smoothstep(uSpotCone[i].x, 1.0, cone));
        sum += uSpotColor[i] * facing * edge * hot * fade * fade;
    }
    return sum * uBeamStrength;
}

#endif

float sunVisibility() {
#ifdef SHADOWS
    vec3 p = vShadowPos.xyz / vShadowPos.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    return mix(1.0, texture(uShadowMap, p), uShadowStrength);
#else
    return 1.0;
#endif
}

void main() {
    vec4 albedo = texture(uMainTex, vUv) * uColor;
#ifdef UNLIT
    vec3 color = albedo.rgb;
#else
#ifdef DETAIL
    if (uDetailOn > 0.5) albedo.rgb *= texture(uDetailTex, vDetailUv).rgb * 2.0;
#endif
#if defined(WET) || defined(WET_TINT)
    // A road's dry gloss is its everyday look; above it a film of water darkens the paint.
    float wet = uGloss < 0.0 ? 0.0 : clamp((uGloss - 0.7) / 0.2, 0.0, 1.0);
    albedo.rgb *= mix(1.0, 0.5, wet);
#endif
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);  // see-through surfaces show both sides
    float facing = max(dot(n, uSunDirection), 0.0);
    float lit = facing > 0.0 && uShadowStrength > 0.0 ? sunVisibility() : 1.0;
    vec3 light = uAmbient + uSunColor * facing * lit;
#ifdef LAMPS
    light += spotLight(n) + pointLight(n);
#endif
    vec3 color = albedo.rgb * light;
#ifdef WET
    if (wet > 0.0) {
        // The water mirrors the sun as a tight glare and the sky as a sheen, strongest at
        // grazing angles, whatever the paint's own specular setting.
        vec3 toEye = normalize(uCameraPosition - vWorldPos);
        vec3 halfway = normalize(uSunDirection + toEye);
        float power = exp2(10.0 * uGloss + 1.0);
        float glare = pow(max(dot(n, halfway), 0.0), power) * (power + 8.0) / 25.13;
        color += uSunColor * glare * facing * lit * 0.25 * wet;
        float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 5.0);
        float open = uOcclusion < 0.0 ? 0.0 : clamp((0.5 - uOcclusion) / 0.3, 0.0, 1.0);
        color += uAmbient * uReflection * mix(0.04, 1.0, fresnel) * 0.6 * wet * mix(0.5, 1.0, open);
    }
#endif
#ifdef SPECULAR
    if (uSpecularOn > 0.5) {
        vec3 toEye = normalize(uCameraPosition - vWorldPos);
        vec3 halfway = normalize(uSunDirection + toEye);
        float power = exp2(10.0 * uSmoothness + 1.0);
        float highlight = pow(max(dot(n, halfway), 0.0), power) * (power + 8.0) / 25.13;
        color += uSpecularColor * uSunColor * highlight * facing * lit;
        float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 5.0);
        color += uAmbient * uReflection * uSmoothness * mix(uSpecularColor, vec3(1.0), fresnel);
    }
#endif
    color += uEmission + albedo.rgb * uSelfIllumination;
#endif
    float distance = length(vWorldPos - uCameraPosition);
    float clear = clamp((uFogRange.y - distance) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
    color = mix(uFogColor, color, mix(1.0, clear, uFogOn));
    fragColor = vec4(color, albedo.a);
}
)";

// The position is worked out in the same order as in kVertex, model first and then
// view-projection. invariant promises equal depths only for matching expressions and inputs, so a
// change to one formula has to be made in the other; otherwise surfaces drawn over a depth pass
// may flicker or vanish.
constexpr const char* kCasterVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProjection;
invariant gl_Position;
void main() { gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0)); }
)";

// Depth is written by the rasteriser without any output here. No texture is read, so whole
// triangles fill the depth buffer, whatever their texture's alpha.
constexpr const char* kCasterFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

// The tests run from strongest to weakest claim: Unlit wins even in a cab view, and a cab view
// wins over Diffuse, detail paint and wetness.
SurfaceVariant surfaceVariant(const SurfaceMaterial& m, bool cabView, bool shine) {
    if (m.shader == SurfaceShader::Unlit) return SurfaceVariant::Unlit;
    if (cabView) return SurfaceVariant::CabView;
    if (m.shader == SurfaceShader::Diffuse) return SurfaceVariant::Diffuse;
    // Wet only above the dry gloss: the glare costs nothing on a road in the sun.
    const bool wet = m.gloss > 0.7f;
    // Only this variant compiles in the detail texture and the water glare, so these materials get
    // it even when shine is false. Gloss of exactly 0.7 is still dry, matching the shader, where
    // wetness is 0 at that value.
    if (m.detailTexture || wet) return SurfaceVariant::Standard;
    // A dry, unpainted surface with highlights on becomes StandardSpecular, or Diffuse when shine
    // is false. Diffuse loses nothing else here, as its wet tint is zero at this gloss.
    return m.specularHighlights && shine ? SurfaceVariant::StandardSpecular : SurfaceVariant::Diffuse;
}

std::unique_ptr<ShaderProgram> buildSurfaceProgram(SurfaceVariant variant, bool lamps, bool shadows) {
    // Both stages receive this header, so it must start with #version and the defines must follow
    // it.
    std::string header = "#version 330 core\n";
    std::string name;
    switch (variant) {
        case SurfaceVariant::Standard: header += "#define DETAIL\n#define WET\n#define SPECULAR\n"; name = "Standard"; break;
        case SurfaceVariant::StandardSpecular: header += "#define SPECULAR\n"; name = "Standard specular"; break;
        // A wet road drawn Diffuse (the lowest preset's) still turns dark in the rain.
        case SurfaceVariant::Diffuse: header += "#define WET_TINT\n"; name = "Diffuse"; break;
        case SurfaceVariant::Unlit: header += "#define UNLIT\n"; name = "Unlit"; break;
        // The cab's small pictures: no shadows or shine, a wet road only darker.
        case SurfaceVariant::CabView: header += "#define WET_TINT\n"; name = "Cab view"; shadows = false; break;
    }
    // Unlit ignores both flags: its colour is never multiplied by light, so its four combinations
    // would give identical source and can share one program.
    if (lamps && variant != SurfaceVariant::Unlit) {
        header += "#define LAMPS\n";
        name += " with lamps";
    }
    // The switch has already cleared shadows for CabView, so this test has to come after it.
    if (shadows && variant != SurfaceVariant::Unlit) {
        header += "#define SHADOWS\n";
        name += " with shadows";
    }
    auto program = ShaderProgram::Build(name, header + kVertex, header + kFragment);
    if (program) {
        program->use();
        // Sampler units are stored in the program, so setting them once after linking is enough,
        // but the program must be in use first. They start at 0, and a sampler2D and a
        // sampler2DShadow sharing a unit make a draw fail, so the shadow map needs its own. The
        // program stays bound on return, and a failed build is passed on as null.
        program->set("uMainTex", 0);
        program->set("uDetailTex", 1);
        program->set("uShadowMap", 2);
    }
    return program;
}

std::unique_ptr<ShaderProgram> buildShadowCasterProgram() {
    // No sampler set-up is needed here; a draw has to supply uViewProjection, positions at
    // location 0 and model matrices at 3-6.
    return ShaderProgram::Build("ShadowCaster", kCasterVertex, kCasterFragment);
}

}  // namespace frontend
