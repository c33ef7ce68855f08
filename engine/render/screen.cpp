/*
 * Keeps the screen's size, density and sleep setting as values in the current runtime.
 * SetResolution() and setNativeSize() both write the render size, so the later call wins.
 */
#include "engine/render/screen.h"

#include "engine/app/debug.h"

namespace engine {

Screen& Screen::self() { return Runtime::current()->ensureSubsystem<Screen>(); }

int Screen::width() { return self().width_; }
int Screen::height() { return self().height_; }
bool Screen::fullScreen() { return self().fullScreen_; }
float Screen::dpi() { return self().dpi_; }

void Screen::SetResolution(int width, int height, bool fullscreen) {
    if (width < 1 || height < 1) {
        Debug::LogWarning("Screen resolution {} x {} refused", width, height);
        return;
    }
    Screen& s = self();
    s.width_ = width;
    s.height_ = height;
    s.fullScreen_ = fullscreen;
}

int Screen::sleepTimeout() { return self().sleepTimeout_; }
void Screen::setSleepTimeout(int timeout) { self().sleepTimeout_ = timeout; }

void Screen::setNativeSize(int width, int height, float dpi) {
    if (width < 1 || height < 1) return;
    Screen& s = self();
    // The render size follows the display's, which drops a resolution chosen earlier; call
    // SetResolution() again afterwards to keep one.
    s.nativeWidth_ = s.width_ = width;
    s.nativeHeight_ = s.height_ = height;
    // A density of zero or less keeps the previous value, 160 at first.
    if (dpi > 0) s.dpi_ = dpi;
}

int Screen::nativeWidth() { return self().nativeWidth_; }
int Screen::nativeHeight() { return self().nativeHeight_; }

}  // namespace engine
