/*
 * Makes the depth texture the sun's casters are drawn into, and the matrices that fill and read
 * it. beginCasters binds and clears the map, the caller draws through sunViewProjection, then
 * bindDepth puts the texture on a unit where surfaces look it up through shadowLookup of that same
 * matrix. Filling and lookup have to share one matrix, or shadows shift off their casters.
 */
#include "frontend/render/shadow_map.h"

#include <cmath>

#include "engine/app/debug.h"

namespace frontend {

using engine::Matrix4x4;
using engine::Vector3;

namespace {
constexpr float kCasterReach = 150;  // metres towards the sun that may still cast into the sphere
}

std::unique_ptr<ShadowMap> ShadowMap::Create(int resolution) {
    std::unique_ptr<ShadowMap> m(new ShadowMap());
    m->resolution_ = resolution;
    glGenTextures(1, &m->depth_);
    glBindTexture(GL_TEXTURE_2D, m->depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    // Hard shadows: one nearest comparison per pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup compares instead of returning a depth: 1 when the given depth is at or before the
    // stored one, 0 when something nearer the sun covers it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    glGenFramebuffers(1, &m->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, m->framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m->depth_, 0);
    // With no colour attachment, GL 3.3 counts the framebuffer incomplete unless both colour
    // buffers are off.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        engine::Debug::LogError("shadow map {0}x{0} is not usable: framebuffer status 0x{1:x}", resolution, status);
        return nullptr;
    }
    return m;
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &depth_);
}

void ShadowMap::beginCasters() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, resolution_, resolution_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::bindDepth(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, depth_);
}

Matrix4x4 sunViewProjection(Vector3 sunDirection, Vector3 focus, float radius, int resolution) {
    Vector3 dir = sunDirection.normalized();
    if (dir.sqrMagnitude() == 0) dir = Vector3::down();
    // LookRotation needs an up that is not parallel to the view, so a nearly vertical sun switches
    // to forward.
    Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
    Matrix4x4 view =
        Matrix4x4::TRS(Vector3::zero(), engine::Quaternion::LookRotation(dir, up), Vector3::one()).inverse();
    Vector3 center = view.MultiplyPoint3x4(focus);
    // The view has no translation, so this grid stays put while the sun does. Radius 64 at 1024
    // pixels gives 0.125 per texel, and a centre at 10.3 snaps to 10.25.
    float texel = 2 * radius / float(resolution);
    center.x = std::floor(center.x / texel) * texel;
    center.y = std::floor(center.y / texel) * texel;
    // Smaller z is nearer the sun, so the reach is added on the near side: radius 64 spans 278
    // metres of depth.
    Matrix4x4 projection = Matrix4x4::Ortho(center.x - radius, center.x + radius, center.y - radius,
                                            center.y + radius, center.z - radius - kCasterReach, center.z + radius);
    return projection * view;
}

Matrix4x4 shadowLookup(const Matrix4x4& sunViewProjection) {
    Matrix4x4 bias;
    for (int i = 0; i < 3; ++i) {
        bias.at(i, i) = 0.5f;
        bias.at(i, 3) = 0.5f;
    }
    return bias * sunViewProjection;
}

}  // namespace frontend
