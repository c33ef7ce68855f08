// The game's window loop: the screen follows the window, keeping a reduced render
// resolution the game chose even before the window opened, and the run ends with its frame
// figures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/debug.h"
#include "engine/core/runtime.h"
#include "engine/render/screen.h"
#include "frontend/game_view/windowed_run.h"

namespace {

TEST(WindowedRun, KeepsAReducedResolutionChosenBeforeTheWindowOpenedAndLogsTheFrameFigures) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Debug::clearCaptured();
    engine::Debug::setPrinting(false);
    engine::Runtime rt;
    // A game that starts its scene before the window: it has chosen half the size already.
    engine::Screen::setNativeSize(640, 360, 96);
    engine::Screen::SetResolution(320, 180, false);
    frontend::WindowedRun run;
    run.width = 640;
    run.height = 360;
    run.vsync = false;
    run.frames = 14;
    frontend::FrameFigures figures;
    std::string why;
    bool opened = frontend::RunInWindow(rt, run, figures, why);
    engine::Debug::setPrinting(true);
    if (!opened) GTEST_SKIP() << "no window on this machine: " << why;
    ASSERT_GT(engine::Screen::nativeWidth(), 0);
    EXPECT_EQ(engine::Screen::width(), engine::Screen::nativeWidth() / 2);
    EXPECT_EQ(engine::Screen::height(), engine::Screen::nativeHeight() / 2);
    EXPECT_EQ(figures.frames, 14);
    EXPECT_EQ(figures.histogram.frames(), 4) << "the first ten frames fill caches and are left out";
    EXPECT_TRUE(engine::Debug::contains("Frame times: FPS per second"));
}

}  // namespace
