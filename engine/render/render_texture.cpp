/*
 * Records whether the texture should have a surface and raises the inherited revision on each
 * successful Create() and each Release() that had something to release.
 */
#include "engine/render/render_texture.h"

#include "engine/app/debug.h"
#include "engine/core/registry.h"

namespace engine {

RenderTexture::RenderTexture(int w, int h, int d) : depth(d) {
    width = w;
    height = h;
}

bool RenderTexture::Create() {
    if (width < 1 || height < 1) {
        Debug::LogWarning("Render texture '{}' cannot be {} x {}", name(), width, height);
        return false;
    }
    created_ = true;
    // Raised even when already created, because a repeated call is how a new size is announced.
    ++revision;
    return true;
}

void RenderTexture::Release() {
    if (!created_) return;
    created_ = false;
    ++revision;
}

void RenderTexture::Fields(FieldVisitor& v) {
    Texture::Fields(v);
    v("depth", depth);
}

LH_REGISTER_ASSET(RenderTexture);

}  // namespace engine
