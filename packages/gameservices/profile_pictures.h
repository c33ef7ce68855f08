#pragma once
// Players' pictures. Offline there are no photos: each player gets a flat-colour
// placeholder texture, made once and owned here.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/asset.h"

namespace gameservices {

class ProfilePictures {
public:
    static constexpr int kSize = 96;
    engine::Texture* For(const std::string& playerId, std::uint32_t colour);

private:
    std::map<std::string, std::unique_ptr<engine::Texture>> textures_;
};

}  // namespace gameservices
