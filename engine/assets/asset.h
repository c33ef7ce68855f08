#pragma once
// Assets are shared data objects (textures, sprites, clips, materials, meshes): they are
// referenced by content and by Handles like scene objects, but live outside scenes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {

class Asset : public Object {
public:
    // The resource path it was loaded from ("Truck/Colors/Red"), or "" when made at run time.
    const std::string& resourcePath() const { return resourcePath_; }
    void setResourcePath(std::string p) { resourcePath_ = std::move(p); }
    // Content fields of asset files, as for components.
    virtual void Fields(FieldVisitor& /*v*/) {}
    // Called once its content fields are read, for assets that derive data from them.
    virtual void OnLoaded() {}

private:
    std::string resourcePath_;
};

// Pixels in RGBA8, or just a size and a flat colour for generated textures.
class Texture : public Asset {
public:
    int width = 1, height = 1;
    Color tint = Color::white();     // the colour a generated texture stands for
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes when pixels are present
    // Bumped when the pixels change, so a renderer can re-upload.
    std::uint64_t revision = 0;

    void Fields(FieldVisitor& v) override;
};

// A region of a texture used by UI images.
class Sprite : public Asset {
public:
    Handle<Texture> texture;
    Rect rect{0, 0, 1, 1};  // in texture pixels

    void Fields(FieldVisitor& v) override;
};

// Sound data: mono float samples, or empty for a clip the audio back-end synthesises by name.
class AudioClip : public Asset {
public:
    int frequency = 44100;
    std::vector<float> samples;
    float length() const { return samples.empty() ? lengthSeconds : static_cast<float>(samples.size()) / frequency; }
    float lengthSeconds = 0;  // for synthesised clips

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
