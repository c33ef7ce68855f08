/*
 * Opens an SDL window with an OpenGL context and keeps its size, fullscreen state and quit request
 * up to date. Open starts video, sets the context attributes, creates window and context, and then
 * tells the post effects what the device can do. After that the owner calls pollEvents to take in
 * events and swap to show the drawn picture. Sizes are kept both in points and in pixels, and
 * refreshSize reads the two together.
 */
#include "frontend/platform/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/app/debug.h"
#include "packages/posteffects/lookup_texture_format.h"

namespace frontend {

namespace {

// Has to run before the window is created, because SDL picks the window's pixel format from the
// colour, depth and double-buffer values.
void requestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// Video and the GL driver are started once and stay for the life of the program: Mesa
// leaks what it allocated when its driver is unloaded, and windows come and go (tests
// open many).
bool startVideo(std::string& error) {
    // The static is initialised on the first call alone, so a failure is remembered too: each
    // later call returns the same text without trying again.
    static std::string failure = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("video: ") + SDL_GetError();
        if (SDL_GL_LoadLibrary(nullptr) != 0) return std::string("OpenGL library: ") + SDL_GetError();
        return std::string();
    }();
    error = failure;
    return failure.empty();
}

bool isFullscreenKey(const SDL_KeyboardEvent& key) {
    // Holding the key down sends repeats, which would flip the mode back and forth.
    if (key.repeat) return false;
    if (key.keysym.sym == SDLK_F11) return true;
    return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    auto fail = [&](std::string reason) -> std::unique_ptr<Window> {
        if (error) *error = std::move(reason);
        return nullptr;
    };
    std::string why;
    if (!startVideo(why)) return fail(why);

    // From here on, a failing return destroys w, and its destructor releases whichever of window
    // and context exist.
    std::unique_ptr<Window> w(new Window());
    requestCoreContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) return fail(std::string("window: ") + SDL_GetError());
    w->fullscreen_ = options.fullscreen;

    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail(std::string("OpenGL 3.3 core context: ") + SDL_GetError());
    // Epoxy reports 3.3 as 33. It asks the current context, which SDL_GL_CreateContext has just
    // made current.
    if (epoxy_gl_version() < 33) return fail("OpenGL 3.3 core context: the driver offers only an older version");

    // Missing vsync is not a reason to fail: the window opens anyway and the log gets a debug
    // line.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        engine::Debug::write(engine::LogLevel::Debug, fmt::format("window: vsync not available ({})", SDL_GetError()));
    w->refreshSize();
    // A 3.3 core context samples and renders into half-float RGBA by definition; the
    // renderer's name still decides (colour grading keeps 8 bits on Mali drivers).
    posteffects::SetGraphicsDevice({.name = w->rendererName(),
                                    .api = posteffects::GraphicsApi::OpenGLCore,
                                    .halfFloatTextures = true,
                                    .halfFloatRenderTargets = true});
    engine::Debug::Log("window: {}x{} points, {}x{} pixels, {} on {}", w->width_, w->height_, w->pixelWidth_,
                       w->pixelHeight_, w->rendererName(), SDL_GetCurrentVideoDriver());
    return w;
}

Window::~Window() {
    // The context goes before the window it was made for; either can be null after a failed Open.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

void Window::pollEvents(const std::function<void(const SDL_Event&)>& handler) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quitRequested_ = true;
        // Done before the handler runs, so a handler reacting to the resize reads the new sizes.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refreshSize();
        if (e.type == SDL_KEYDOWN && isFullscreenKey(e.key)) {
            toggleFullscreen();
            // The key press is swallowed here, though its release still reaches the handler. Quit
            // and resize events are passed on as well.
            continue;
        }
        if (handler) handler(e);
    }
}

void Window::toggleFullscreen() {
    bool on = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::Debug::LogWarning("window: cannot switch full screen ({})", SDL_GetError());
        return;
    }
    // Set only after SDL accepts the change, so a refused switch leaves the flag matching the
    // window.
    fullscreen_ = on;
    refreshSize();
}

void Window::refreshSize() {
    SDL_GetWindowSize(window_, &width_, &height_);
    // On a high-DPI screen a window 1280 points wide may have 2560 pixels, which makes pixelScale
    // 2.
    SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

std::string Window::rendererName() const {
    // glGetString returns null when it fails, and a std::string must not be built from null.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "unknown renderer";
}

}  // namespace frontend
