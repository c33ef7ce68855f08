/*
 * Paints the sky where the world left the far plane uncovered. Create builds a clear and a cloudy
 * program from one source, plus a full-screen triangle; draw picks a program per call, hands it
 * the camera and colours, and changes depth and culling state around the triangle. The shader
 * turns a pixel back into a world ray and colours it by direction, while the clouds also depend on
 * where the camera stands.
 */
#include "frontend/render/sky_pass.h"

#include <algorithm>
#include <string>

namespace frontend {

namespace {

// The pixel's far-plane point minus the camera gives its ray. Clouds are sampled where that ray
// meets height 2200: from y 200 with ray.y 0.5 it travels 4000 units. The 0.03 cut-off keeps the
// division away from the horizon, where that distance grows without bound. The octave weights 0.5,
// 0.3 and 0.2 add up to 1, so n stays within 0 to 1.
constexpr const char* kSky = R"(
in vec2 vUv;
uniform mat4 uInverseViewProjection;
uniform vec3 uCamera;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uTowardsSun;
uniform float uDaylight;
out vec4 fragColor;

#ifdef CLOUDS
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
#endif

void main() {
    vec4 far = uInverseViewProjection * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
    vec3 ray = normalize(far.xyz / far.w - uCamera);
    float up = max(ray.y, 0.0);
    vec3 color = mix(uHorizon, uZenith, pow(up, 0.55));
    // A soft glow around the sun by day.
    float sun = max(dot(ray, uTowardsSun), 0.0);
    // Both powers from one logarithm (what pow does for each).
    float logSun = log2(sun);
    color += vec3(1.0, 0.9, 0.7) * (exp2(24.0 * logSun) * 0.35 + exp2(600.0 * logSun) * 1.5) * uDaylight;
#ifdef CLOUDS
    // Clouds on a layer high above: three octaves of value noise, thinning to the horizon,
    // lit on top and grey underneath.
    if (ray.y > 0.03) {
        vec2 p = (uCamera.xz + ray.xz * (2200.0 - uCamera.y) / ray.y) / 1400.0;
        float n = noise(p) * 0.5 + noise(p * 2.1 + 7.1) * 0.3 + noise(p * 4.7 + 3.7) * 0.2;
        float cover = smoothstep(0.52, 0.68, n) * smoothstep(0.03, 0.3, ray.y);
        float shade = smoothstep(0.52, 0.85, n);
        vec3 lit = vec3(1.0, 0.99, 0.97) * mix(0.18, 1.0, uDaylight);
        vec3 cloud = mix(lit, mix(uHorizon, lit, 0.35) * 0.8, shade * 0.6);
        color = mix(color, cloud, cover * 0.9);
    }
#endif
    fragColor = vec4(color, 1.0);
}
)";

}  // namespace

// Blue grows by 2% and is capped at 1, while red and green shrink: the default horizon 0.65, 0.72,
// 0.8 gives about 0.29, 0.45, 0.82.
engine::Color zenithFor(engine::Color h) {
    return {h.r * 0.45f, h.g * 0.62f, std::min(1.0f, h.b * 1.02f), 1};
}

std::unique_ptr<SkyPass> SkyPass::Create() {
    std::unique_ptr<SkyPass> s(new SkyPass());
    // Clear and cloudy skies are separate programs: a software renderer would work out the
    // clouds at every pixel of a clear sky too if a uniform switched them off.
    const std::string clear = std::string("#version 330 core\n") + kSky;
    // The define comes second because GLSL wants #version first.
    const std::string cloudy = std::string("#version 330 core\n#define CLOUDS\n") + kSky;
    s->clear_ = ShaderProgram::Build("Sky", FullscreenTriangle::vertexSource(true), clear);
    s->cloudy_ = ShaderProgram::Build("Cloudy sky", FullscreenTriangle::vertexSource(true), cloudy);
    // draw dereferences whichever program it picks without a check, so both must exist.
    if (!s->clear_ || !s->cloudy_) return nullptr;
    s->triangle_ = std::make_unique<FullscreenTriangle>();
    return s;
}

void SkyPass::draw(const engine::Matrix4x4& viewProjection, engine::Vector3 camera, const SkyLook& look) {
    const engine::Color zenith = zenithFor(look.horizon);
    ShaderProgram& program = look.clouds ? *cloudy_ : *clear_;
    program.use();
    program.set("uInverseViewProjection", viewProjection.inverse());
    program.set("uCamera", camera);
    program.set("uHorizon", engine::Vector3{look.horizon.r, look.horizon.g, look.horizon.b});
    program.set("uZenith", engine::Vector3{zenith.r, zenith.g, zenith.b});
    program.set("uTowardsSun", look.towardsSun.normalized());
    program.set("uDaylight", std::clamp(look.sunBrightness, 0.0f, 1.0f));
    // The sky lies exactly at the cleared depth of 1, which GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    triangle_->draw();
    // These are fixed values, not the caller's earlier state: code after draw gets culling on,
    // depth writes on and GL_LESS.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace frontend
