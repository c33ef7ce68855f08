#pragma once
// The 32 object layers by name. The built-in names are fixed; the game names the rest in
// its content (project settings), and cameras and physics use masks of them.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class LayerMask {
public:
    // -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    // "" for an unnamed layer.
    static std::string LayerToName(int layer);
    static std::uint32_t GetMask(std::initializer_list<std::string> names);
    // Names a user layer (8..31); false when the slot is built in or out of range.
    static bool SetLayerName(int layer, const std::string& name);
    static constexpr std::uint32_t Everything = 0xffffffffu;
    // Whether the mask has the layer; layers outside 0..31 are in no mask.
    static constexpr bool Contains(std::uint32_t mask, int layer) {
        return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
    }
};

}  // namespace engine
