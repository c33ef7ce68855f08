/*
 * Copies the window's back buffer into memory, turns its rows top-first and saves the result as a
 * PNG. The read must come after drawing and before the swap.
 */
#include "frontend/capture/screenshot.h"

#include <epoxy/gl.h>

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/app/debug.h"

namespace frontend {

Picture readBackBuffer(int pixelWidth, int pixelHeight) {
    Picture p;
    p.width = pixelWidth;
    p.height = pixelHeight;
    p.rgba.resize(size_t(pixelWidth) * size_t(pixelHeight) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding, as flipRows and writePng assume a stride of exactly width *
    // 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixelWidth, pixelHeight, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    flipRows(p);
    return p;
}

void flipRows(Picture& p) {
    size_t row = size_t(p.width) * 4;
    // Swaps row pairs inwards from both ends; with height 5, rows 0-4 and 1-3 change places and
    // row 2 stays.
    for (int y = 0; y < p.height / 2; ++y)
        std::swap_ranges(p.rgba.begin() + std::ptrdiff_t(size_t(y) * row),
                         p.rgba.begin() + std::ptrdiff_t(size_t(y + 1) * row),
                         p.rgba.begin() + std::ptrdiff_t(size_t(p.height - 1 - y) * row));
}

bool writePng(const std::string& path, const Picture& p) {
    if (p.width <= 0 || p.height <= 0 ||
        !stbi_write_png(path.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4)) {
        engine::Debug::LogError("screenshot: cannot write {}", path);
        return false;
    }
    engine::Debug::Log("screenshot: {} ({}x{})", path, p.width, p.height);
    return true;
}

}  // namespace frontend
