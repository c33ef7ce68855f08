#pragma once
// The desktop window with its OpenGL 3.3 core context. Works in a desktop session, under
// Xvfb, and with SDL_VIDEODRIVER=offscreen (EGL, no X server) for screenshots.
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace frontend {

struct WindowOptions {
    std::string title = "Longhaul";
    int width = 1280;  // logical size in points
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

class Window {
public:
    // Null, with the reason in *error, when no window or no GL 3.3 core context can be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles closing, resizing and the fullscreen keys (F11, Alt+Enter) itself and passes
    // every other event to the handler.
    void pollEvents(const std::function<void(const SDL_Event&)>& handler = {});
    bool quitRequested() const { return quitRequested_; }
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }

    int width() const { return width_; }  // points
    int height() const { return height_; }
    int pixelWidth() const { return pixelWidth_; }  // drawable size; larger on high-DPI screens
    int pixelHeight() const { return pixelHeight_; }
    float pixelScale() const { return width_ > 0 ? float(pixelWidth_) / float(width_) : 1.0f; }

    void swap();
    // The GL driver's name, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string rendererName() const;

private:
    Window() = default;
    void refreshSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool quitRequested_ = false;
    bool fullscreen_ = false;
    int width_ = 0, height_ = 0, pixelWidth_ = 0, pixelHeight_ = 0;
};

}  // namespace frontend
