/*
 * Chooses the lookup texture format from a device band and a graphics device, the latter held in
 * one process-wide value that the setter replaces.
 */
#include "packages/posteffects/lookup_texture_format.h"

#include <algorithm>
#include <cctype>

#include "engine/settings/settings.h"

namespace posteffects {

TextureFormat LookupTextureFormat(int deviceBand, const GraphicsDevice& device) {
    // Compared in lower case, so "Mali-G76" is found by the search for "mali".
    std::string name = device.name;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool halfFloats = deviceBand == 2 && device.halfFloatTextures && device.halfFloatRenderTargets &&
                            name.find("mali") == std::string::npos && device.api != GraphicsApi::OpenGLES2;
    return halfFloats ? TextureFormat::RGBAHalf : TextureFormat::RGBA32;
}

namespace {
// Built on first use, so a read before SetGraphicsDevice finds the defaults.
GraphicsDevice& current() {
    static GraphicsDevice device{.name = "unknown"};
    return device;
}
}  // namespace

void SetGraphicsDevice(GraphicsDevice device) { current() = std::move(device); }
const GraphicsDevice& CurrentGraphicsDevice() { return current(); }

int StoredDeviceBand() { return engine::Settings::GetInt("qlty", 0); }

}  // namespace posteffects
