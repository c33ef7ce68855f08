#pragma once
// Pictures of the window: read before the buffers are swapped (the front buffer's
// contents are undefined afterwards), rows turned top-first, written as PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // top row first
    const std::uint8_t* pixel(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// The window's back buffer as it will be shown.
Picture readBackBuffer(int pixelWidth, int pixelHeight);
// GL counts rows from the bottom; pictures from the top.
void flipRows(Picture& picture);
// False, with a log line naming the file, when it cannot be written.
bool writePng(const std::string& path, const Picture& picture);

}  // namespace frontend
