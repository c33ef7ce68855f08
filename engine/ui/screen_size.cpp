/*
 * Stores the UI's layout size in a subsystem of the current runtime, which both calls need; a
 * width or height of zero or less is logged and leaves the stored size unchanged.
 */
#include "engine/ui/screen_size.h"

#include "engine/app/debug.h"
#include "engine/core/runtime.h"

namespace engine::ui {

namespace {
struct UiScreen : Subsystem {
    Vector2 size{1280, 720};
};
}  // namespace

void setScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Screen size {} x {} ignored", width, height);
        return;
    }
    Runtime::current()->ensureSubsystem<UiScreen>().size = {static_cast<float>(width), static_cast<float>(height)};
}

Vector2 screenSize() { return Runtime::current()->ensureSubsystem<UiScreen>().size; }

}  // namespace engine::ui
