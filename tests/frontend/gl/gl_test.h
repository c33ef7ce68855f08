#pragma once
// A small window with a GL 3.3 context for drawing tests. Without a display the offscreen
// driver (EGL, no X server) is used; where no context can be made at all the test is
// skipped, so machines without GL still pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/debug.h"
#include "frontend/capture/screenshot.h"
#include "frontend/platform/window.h"

namespace gl_test {

class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320, kHeight = 240;

    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::Debug::clearCaptured();
        engine::Debug::setPrinting(false);
        std::string why;
        window = frontend::Window::Open({.width = windowWidth, .height = windowHeight, .vsync = false}, &why);
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << why;
    }
    // GL objects of a derived fixture are members destroyed before this runs, while the
    // context still exists.
    ~GlTest() override {
        window.reset();
        engine::Debug::setPrinting(true);
    }

    // A derived fixture may ask for another size before SetUp.
    int windowWidth = kWidth, windowHeight = kHeight;

    int width() const { return window->pixelWidth(); }
    int height() const { return window->pixelHeight(); }

    std::unique_ptr<frontend::Window> window;
};

struct Rgb {
    int r, g, b;
};
inline Rgb at(const frontend::Picture& p, int x, int y) {
    const std::uint8_t* px = p.pixel(x, y);
    return {px[0], px[1], px[2]};
}

// With LONGHAUL_TEST_PICTURES set to a folder, a test's picture is kept there as name.png
// for a look.
inline void keepPicture(const std::string& name, const frontend::Picture& p) {
    if (const char* folder = std::getenv("LONGHAUL_TEST_PICTURES"))
        frontend::writePng((std::filesystem::path(folder) / (name + ".png")).string(), p);
}

}  // namespace gl_test
