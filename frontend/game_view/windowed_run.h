#pragma once
// The game in a window: opens it, drives the engine's frame loop with the real clock,
// draws each frame from the runtime's drawing hook, and plays the engine's sound. Closing
// the window ends the loop; the caller then quits the game through Runtime::Quit, which
// saves.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "frontend/capture/frame_histogram.h"

namespace frontend {

struct WindowedRun {
    int width = 1280, height = 720;  // logical size in points
    bool vsync = true;
    bool fullscreen = false;
    long long frames = -1;  // stop after this many; -1 until the window closes
    float fixedDelta = 0;   // above 0: game time per frame instead of the clock (repeatable pictures)
    std::string screenshot;  // a PNG of the last frame
    bool showFrameTimes = false;
    double settleSeconds = 0;  // frames of the first seconds are left out of the figures
    // More lines for the F3 read-out, asked each drawn frame (the autopilot's plan).
    std::function<std::vector<std::string>()> developerLines;
    // Called after each frame is on screen (its buffer swapped), with the frame's index:
    // start-up figures time what the player sees.
    std::function<void(long long frame)> presented;
};

struct FrameFigures {
    long long frames = 0;
    long long measuredFrames = 0;  // after the first frames, which compile shaders and fill caches
    double seconds = 0;            // wall time of the measured frames
    double gameSeconds = 0;        // in Runtime::Step, without the drawing
    double drawSeconds = 0;        // drawing, including the wait for the buffer swap
    std::string renderer;
    int drawnObjects = 0, culledObjects = 0, drawCalls = 0, triangles = 0;  // of the last frame
    int shadowDrawCalls = 0;
    FrameHistogram histogram;  // of the measured frames
};

// False, with the reason in error, when no window can be opened; figures are filled as
// the run goes. stop, when set, ends the run from outside (an interrupt).
bool RunInWindow(engine::Runtime& runtime, const WindowedRun& options, FrameFigures& figures, std::string& error,
                 const volatile int* stop = nullptr);

}  // namespace frontend
