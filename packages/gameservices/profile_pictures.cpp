/*
 * Makes one flat-coloured texture per player id on first request and returns that one afterwards,
 * so a different colour passed later has no effect.
 */
#include "packages/gameservices/profile_pictures.h"

namespace gameservices {

engine::Texture* ProfilePictures::For(const std::string& playerId, std::uint32_t colour) {
    auto& texture = textures_[playerId];
    if (!texture) {
        texture = std::make_unique<engine::Texture>();
        texture->setName("Avatar " + playerId);
        texture->width = texture->height = kSize;
        texture->tint = engine::Color::FromBytes((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
    }
    return texture.get();
}

}  // namespace gameservices
