#pragma once
// The game's screen: the size it renders at, the display's own size and density, and
// whether the device may dim while the game runs. The front-end reports the native size
// and follows resolution changes; headless it is the UI's 1280 x 720 reference screen.
#include "engine/core/runtime.h"

namespace engine {

// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen : public Subsystem {
public:
    static int width();
    static int height();
    static bool fullScreen();
    static float dpi();
    // Takes effect at once; sizes below one pixel are refused.
    static void SetResolution(int width, int height, bool fullscreen);
    static int sleepTimeout();
    static void setSleepTimeout(int timeout);

    // The display's own size and density (the front-end, at start and when the window changes).
    static void setNativeSize(int width, int height, float dpi);
    static int nativeWidth();
    static int nativeHeight();

private:
    static Screen& self();
    int width_ = 1280, height_ = 720;
    int nativeWidth_ = 1280, nativeHeight_ = 720;
    bool fullScreen_ = true;
    float dpi_ = 160;
    int sleepTimeout_ = SleepTimeout::SystemSetting;
};

}  // namespace engine
