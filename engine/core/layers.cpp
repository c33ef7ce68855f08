/*
 * Turns layer names into indices and mask bits through one shared table of 32 names, which
 * SetLayerName changes and the other calls read.
 */
#include "engine/core/layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return n;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed slots are empty strings, so an empty name would match one.
    if (name.empty()) return -1;
    auto& n = names();
    for (int i = 0; i < 32; ++i)
        if (n[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return "";
    return names()[static_cast<std::size_t>(layer)];
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string> list) {
    std::uint32_t mask = 0;
    for (auto& name : list) {
        int l = NameToLayer(name);
        // Unknown names add no bit; "Default" and "UI" give 1 | 32 = 33.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 8 || layer >= 32) return false;
    names()[static_cast<std::size_t>(layer)] = name;
    return true;
}

}  // namespace engine
