// Front-end demo: a driving scene with shadows, fog and bloom, Chinese UI text, gauges
// and sound, to try the window, renderer, text, UI and mixer without the game.
//
//   longhaul_frontend_demo [--width W] [--height H] [--frames N] [--screenshot FILE]
//                          [--boxes N] [--render-scale 1|1.5|2] [--no-vsync] [--stats]
//                          [--fullscreen] [--no-bloom] [--no-shadows] [--no-ui]
// Keys: F3 frame times, 1/2/3 render scale 1, 1.5, 2, F11 or Alt+Enter full screen.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/debug.h"
#include "frontend/audio/audio_output.h"
#include "frontend/audio/sound_bank.h"
#include "frontend/capture/frame_time_overlay.h"
#include "frontend/capture/screenshot.h"
#include "frontend/demo/demo_hud.h"
#include "frontend/demo/demo_world.h"
#include "frontend/platform/allocator.h"
#include "frontend/platform/window.h"
#include "frontend/render/frame_compositor.h"
#include "frontend/render/scene_renderer.h"
#include "frontend/ui/ui_renderer.h"

namespace {

struct Options {
    frontend::WindowOptions window;
    int frames = 0;  // 0: until the window is closed
    int boxes = 400;
    float renderScale = 1;
    bool stats = false;
    bool bloom = true, shadows = true, ui = true;
    std::string screenshot;
};

// Fills o from the command line, leaving defaults where an option is absent. False means the demo
// should not start.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it. When there is none it yields null, the
        // option's condition fails and the chain ends in the error branch.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--no-vsync") o.window.vsync = false;
        else if (a == "--stats") o.stats = true;
        else if (a == "--fullscreen") o.window.fullscreen = true;
        else if (a == "--no-bloom") o.bloom = false;
        else if (a == "--no-shadows") o.shadows = false;
        else if (a == "--no-ui") o.ui = false;
        else if (a == "--width" && (v = value())) o.window.width = std::atoi(v);
        else if (a == "--height" && (v = value())) o.window.height = std::atoi(v);
        else if (a == "--frames" && (v = value())) o.frames = std::atoi(v);
        else if (a == "--boxes" && (v = value())) o.boxes = std::atoi(v);
        else if (a == "--render-scale" && (v = value())) o.renderScale = float(std::atof(v));
        else if (a == "--screenshot" && (v = value())) o.screenshot = v;
        else {
            std::fprintf(stderr, "demo: unknown or incomplete option %s\n", a.c_str());
            return false;
        }
    }
    // atoi gives 0 for text that is no number, so a bad width or height is refused here, while a
    // bad --frames value means no limit.
    return o.window.width > 0 && o.window.height > 0;
}

}  // namespace

// Opens the window, then builds what needs its GL context, then runs the frame loop and logs
// averages. Returns 2 for bad options and 1 when the window or a checked renderer cannot be made.
int main(int argc, char** argv) {
    frontend::keepLargeAllocations();
    Options o;
    if (!parse(argc, argv, o)) return 2;
    o.window.title = "Longhaul front-end demo";

    std::string why;
    auto window = frontend::Window::Open(o.window, &why);
    if (!window) {
        std::fprintf(stderr, "demo: no window: %s\n", why.c_str());
        return 1;
    }
    auto scene = frontend::SceneRenderer::Create();
    auto compositor = frontend::FrameCompositor::Create();
    auto ui = frontend::UiRenderer::Create();
    auto text = frontend::TextRenderer::Create();
    if (!scene || !compositor || !ui) return 1;

    // Declared before the output opened on it, so it is destroyed after that output.
    frontend::Mixer mixer(48000);
    auto audio = frontend::AudioOutput::Open(mixer);
    frontend::SoundBank sounds = frontend::makeSoundBank();
    // The voice id is kept because the loop below changes this sound's pitch every frame.
    frontend::VoiceId engine = mixer.play(sounds.engineHum, {.volume = 0.5f, .pitch = 1.0f, .loop = true});
    mixer.play(sounds.menuSong, {.volume = 0.25f, .loop = true});
    mixer.play(std::make_shared<frontend::RainNoise>(), {.volume = 0.15f});

    demo::DemoWorld world(o.boxes);
    frontend::UiBatch batch;
    frontend::FrameTimer timer;
    frontend::PostSettings post{.exposure = 0, .bloom = o.bloom};
    const float dt = 1.0f / 60.0f;  // the world moves by frames, so screenshots repeat exactly
    double measured = 0;
    int measuredFrames = 0;
    auto last = std::chrono::steady_clock::now();

    for (int frame = 0; o.frames == 0 || frame < o.frames; ++frame) {
        window->pollEvents([&](const SDL_Event& e) {
            if (e.type != SDL_KEYDOWN) return;
            switch (e.key.keysym.sym) {
                case SDLK_F3: o.stats = !o.stats; break;
                case SDLK_1: o.renderScale = 1; break;
                case SDLK_2: o.renderScale = 1.5f; break;
                case SDLK_3: o.renderScale = 2; break;
                // Makes the current frame the last one instead of leaving at once, so it is still
                // drawn and a requested screenshot is still taken.
                case SDLK_ESCAPE: o.frames = frame + 1; break;
                default: break;
            }
        });
        // Closing the window leaves before drawing, so no screenshot is written on this path.
        if (window->quitRequested()) break;
        float time = float(frame) * dt;
        int w = window->pixelWidth(), h = window->pixelHeight();

        // Fetched every frame, since both the window's size and the render scale can change while
        // running.
        frontend::RenderTarget& target =
            compositor->worldTarget(frontend::scaledRenderSize(w, h, o.renderScale));
        frontend::SceneFrame view = world.frame(time, float(w) / float(h));
        view.lighting.sun.shadows = o.shadows;
        scene->render(view, target);
        // The world goes to the window first and the UI is drawn over it afterwards, at window
        // resolution whatever the render scale.
        compositor->present(post, w, h);

        batch.clear();
        text->beginFrame();
        if (o.ui) demo::drawHud(batch, *text, w, h, time);
        if (o.stats) frontend::drawFrameTimes(batch, *text, timer, float(h) / 720.0f);
        ui->draw(batch, w, h);

        // Placed after the UI so that the picture includes it, and before the swap while the back
        // buffer is still defined. Without a frame limit the condition holds only once Escape has
        // set one.
        if (!o.screenshot.empty() && frame + 1 == o.frames)
            frontend::writePng(o.screenshot, frontend::readBackBuffer(w, h));
        window->swap();

        // The inner bracket maps the sine to 0 to 1, so pitch swings between 1.0 and 1.6, about
        // once every 9 seconds of demo time.
        mixer.update(engine, {.volume = 0.5f, .pitch = 1.0f + 0.6f * (0.5f + 0.5f * std::sin(time * 0.7f)), .loop = true});
        auto now = std::chrono::steady_clock::now();
        // Real elapsed time, unlike the fixed dt that moves the world. It covers the whole loop
        // including the swap, so with vsync it shows the display's pace.
        double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        audio->update(seconds);
        timer.add(seconds);
        if (frame >= 10) {  // the first frames compile shaders and fill caches
            measured += seconds;
            ++measuredFrames;
        }
    }

    const frontend::RenderStats& s = scene->stats();
    // Runs of ten frames or fewer measured nothing and would divide by zero. Otherwise 50 frames
    // in 0.5 seconds log as 100 FPS and 10 ms.
    if (measuredFrames > 0)
        engine::Debug::Log("demo: {} frames at {}x{} (render scale {}): {:.1f} FPS, {:.2f} ms a frame; {} drawn, {} culled, "
                           "{} draw calls, {} shadow draws, {} triangles",
                           measuredFrames, window->pixelWidth(), window->pixelHeight(), o.renderScale,
                           measuredFrames / measured, measured / measuredFrames * 1000, s.visible, s.culled,
                           s.drawCalls, s.shadowDrawCalls, s.triangles);
    return 0;
}
