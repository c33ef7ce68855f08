#pragma once
// A texture cameras draw into (mirrors, the navigation screen, the menu's truck preview).
// The front-end makes its GPU surface while the texture is created and follows size changes
// through the texture's revision.
#include "engine/assets/asset.h"

namespace engine {

class RenderTexture : public Texture {
public:
    RenderTexture() = default;
    RenderTexture(int width, int height, int depth);

    int depth = 24;  // depth buffer bits: 0, 16 or 24

    // Makes (or, after a size change, remakes) the surface; false for a size below one pixel.
    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    void Fields(FieldVisitor& v) override;

private:
    bool created_ = false;
};

}  // namespace engine
