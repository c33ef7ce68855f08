/*
 * Names the content fields of textures, sprites and audio clips for a FieldVisitor and registers
 * the three types; pixels and samples are not among the fields.
 */
#include "engine/assets/asset.h"

#include "engine/core/registry.h"

namespace engine {

void Texture::Fields(FieldVisitor& v) {
    v("width", width);
    v("height", height);
    v("tint", tint);
}

void Sprite::Fields(FieldVisitor& v) {
    v("texture", texture);
    v("rect", rect);
}

void AudioClip::Fields(FieldVisitor& v) {
    v("frequency", frequency);
    v("lengthSeconds", lengthSeconds);
}

LH_REGISTER_ASSET(Texture);
LH_REGISTER_ASSET(Sprite);
LH_REGISTER_ASSET(AudioClip);

}  // namespace engine
