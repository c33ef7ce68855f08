#include "frontend/game_view/windowed_run.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "engine/app/debug.h"
#include "engine/app/frame_notes.h"
#include "engine/audio/audio_system.h"
#include "engine/render/screen.h"
#include "frontend/audio/audio_output.h"
#include "frontend/capture/screenshot.h"
#include "frontend/game_view/game_view.h"
#include "frontend/game_view/input_bridge.h"
#include "frontend/game_view/mixer_backend.h"
#include "frontend/platform/allocator.h"
#include "frontend/platform/window.h"
#include "packages/devicerating/device_rating.h"

namespace frontend {

namespace {

using Clock = std::chrono::steady_clock;
// Start-up times are told from here: the program's static start, before the scene load.
const Clock::time_point kLaunch = Clock::now();
constexpr int kWarmUpFrames = 10;
constexpr double kLongFrame = 0.05;  // a frame this long is a hitch worth a debug line
constexpr float kLongestFrame = 0.1f;  // a stall (a window drag) does not throw the physics far

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Processor time of this thread: what the frame itself worked, apart from waiting for the
// renderer's threads or for a processor on a busy machine.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
double ms(double seconds) { return seconds * 1000; }

// "frame 590 at 12.31 s: 106 ms (game 2 ms, drawing 104 ms, main thread busy 95 ms): region on:
// Leipzig 31 ms, 12x mesh uploaded 9 ms"
std::string describeLongFrame(long long frame, double at, double whole, double game, double drawing, double busy,
                              const std::vector<engine::FrameNotes::Note>& notes) {
    std::string text = fmt::format("frame {} at {:.2f} s: {:.0f} ms (game {:.0f} ms, drawing {:.0f} ms, main thread busy "
                                   "{:.0f} ms)",
                                   frame, at, ms(whole), ms(game), ms(drawing), ms(busy));
    for (size_t i = 0; i < notes.size(); ++i) {
        const engine::FrameNotes::Note& n = notes[i];
        text += i == 0 ? ": " : ", ";
        if (n.count > 1) text += fmt::format("{}x ", n.count);
        text += n.what;
        if (n.ms >= 0) text += fmt::format(" {:.1f} ms", n.ms);
    }
    return text;
}

// The engine's screen follows the window; a reduced render resolution the game chose
// keeps its divisor (also one chosen before the window opened).
void followWindowSize(const Window& window, bool always = false) {
    int w = window.pixelWidth(), h = window.pixelHeight();
    if (!always && w == engine::Screen::nativeWidth() && h == engine::Screen::nativeHeight()) return;
    float divisor = std::max(1.0f, float(engine::Screen::nativeWidth()) / float(std::max(1, engine::Screen::width())));
    engine::Screen::setNativeSize(w, h, 96 * window.pixelScale());
    if (divisor > 1)
        engine::Screen::SetResolution(std::max(1, int(float(w) / divisor)), std::max(1, int(float(h) / divisor)),
                                      window.fullscreen());
}

}  // namespace

bool RunInWindow(engine::Runtime& rt, const WindowedRun& o, FrameFigures& figures, std::string& error,
                 const volatile int* stop) {
    keepLargeAllocations();
    const auto opening = Clock::now();
    auto window = Window::Open({.width = o.width, .height = o.height, .fullscreen = o.fullscreen, .vsync = o.vsync},
                               &error);
    if (!window) return false;
    const double windowOpen = since(opening);
    // Opening the sound card and synthesising the sounds need neither the window nor GL:
    // they run beside the renderer's start and the first frames, and the engine's voices
    // reach the mixer from the frame both are done (a voice already playing starts there
    // where it has got to). Started after the window, so SDL's video and events are up.
    Mixer mixer(48000);
    std::string audioReport;
    auto audioOpening = std::async(std::launch::async, [&] { return AudioOutput::Open(mixer, audioReport); });
    auto bankMaking = std::async(std::launch::async, [] { return makeSoundBank(); });
    std::unique_ptr<AudioOutput> audio;
    auto takeSound = [&](bool wait) {
        using namespace std::chrono_literals;
        if (audio) return;
        if (!wait && (audioOpening.wait_for(0s) != std::future_status::ready ||
                      bankMaking.wait_for(0s) != std::future_status::ready))
            return;
        audio = audioOpening.get();
        engine::Debug::Log(audioReport);
        engine::AudioSystem::current().setBackend(std::make_unique<MixerBackend>(mixer, bankMaking.get()));
        engine::Debug::LogDebug(fmt::format("start-up: the sound plays from {:.0f} ms after the window began to open",
                                            ms(since(opening))));
    };
    auto view = GameView::Create();
    if (!view) {
        error = "the renderer could not be set up (see the log)";
        audioOpening.get();  // closes the device before the mixer goes
        return false;
    }
    figures.renderer = window->rendererName();
    devicerating::DeviceRating::setGraphicsRenderer(figures.renderer);
    followWindowSize(*window, true);
    view->showFrameTimes = o.showFrameTimes;
    view->developerLines = o.developerLines;

    const double rendererReady = since(opening);
    InputBridge input;
    InputTranslator translator;
    std::vector<InputEvent> events;
    FrameTimer timer;
    double drawThisFrame = 0;
    rt.render = [&] {
        auto t = Clock::now();
        view->draw(window->pixelWidth(), window->pixelHeight(), timer);
        drawThisFrame += since(t);
    };

    // What each frame did is noted only to explain the long ones (cheap: a few notes a drive).
    engine::FrameNotes::setEnabled(true);
    engine::FrameNotes::take();  // the scene load before the window is no frame's
    auto last = Clock::now();
    const auto loopStart = last;
    for (long long frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
        if (rt.isQuitting() || (stop && *stop)) break;
        events.clear();
        window->pollEvents([&](const SDL_Event& e) {
            input.applyGamepad(e);
            translator.translate(e, window->pixelWidth(), window->pixelHeight(), window->pixelScale(), events);
        });
        if (window->quitRequested()) break;
        followWindowSize(*window);
        ScreenMapping mapping = GameView::mapping(window->pixelWidth(), window->pixelHeight());
        for (const InputEvent& e : events) {
            if (auto* focus = std::get_if<FocusEvent>(&e)) {
                rt.SendApplicationPause(!focus->focused);
                continue;
            }
            if (auto* key = std::get_if<KeyEvent>(&e); key && key->down && !key->repeat) {
                if (key->key == "f1") view->showHelp = !view->showHelp;
                if (key->key == "f3") view->showFrameTimes = !view->showFrameTimes;
                // Esc puts a panel away before it reaches the game (the menu under the card).
                if (key->key == "escape" && view->closePanel()) continue;
            }
            // A panel over the game is modal: its button closes it and the game sees no new
            // press (a release still arrives, so nothing stays held under the panel).
            if (auto* p = std::get_if<PointerEvent>(&e); p && view->panelShowing() &&
                                                         p->phase != PointerPhase::Ended &&
                                                         p->phase != PointerPhase::Cancelled) {
                if (p->phase == PointerPhase::Began) view->clickPanel({p->x, p->y}, window->pixelWidth(), window->pixelHeight());
                continue;
            }
            input.apply(e, mapping);
        }

        takeSound(false);
        auto frameStart = Clock::now();
        const double busyStart = threadSeconds();
        float dt = std::clamp(float(std::chrono::duration<double>(frameStart - last).count()), 0.0f, kLongestFrame);
        if (frame == 0) dt = 1.0f / 60.0f;
        if (o.fixedDelta > 0) dt = o.fixedDelta;
        last = frameStart;
        input.update(dt);

        drawThisFrame = 0;
        rt.Step(dt);
        double stepped = since(frameStart), drawnInStep = drawThisFrame;
        // The last frame: the count is reached or a stop was asked for during it.
        if (!o.screenshot.empty() && (frame + 1 == o.frames || (stop && *stop))) {
            if (writePng(o.screenshot, readBackBuffer(window->pixelWidth(), window->pixelHeight())))
                engine::Debug::Log("Saved the picture of frame {} to {}", frame + 1, o.screenshot);
        }
        auto swapStart = Clock::now();
        window->swap();  // waits for the GL driver to finish the picture: drawing time
        drawThisFrame += since(swapStart);
        if (o.presented) o.presented(frame);
        // The game's frame-rate cap (a phone's battery saver) holds on the desktop too, except
        // when drawing flat out for figures.
        if (o.vsync && rt.targetFrameRate > 0)
            std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                           std::chrono::duration<double>(1.0 / rt.targetFrameRate)));
        double whole = since(frameStart);
        if (audio) audio->update(whole);
        const std::vector<engine::FrameNotes::Note> notes = engine::FrameNotes::take();
        if (frame == 0)
            engine::Debug::LogDebug(fmt::format("start-up: first frame {:.0f} ms after launch (window {:.0f} ms, renderer {:.0f} ms, "
                                    "the frame itself {:.0f} ms: game {:.0f} ms, drawing {:.0f} ms)",
                                    ms(since(kLaunch)), ms(windowOpen), ms(rendererReady - windowOpen), ms(whole),
                                    ms(stepped - drawnInStep), ms(drawThisFrame)));
        const bool measured = frame >= kWarmUpFrames && since(loopStart) >= o.settleSeconds;
        if (frame > 0 && whole > kLongFrame) {
            const double busy = threadSeconds() - busyStart;
            std::string text = describeLongFrame(frame, std::chrono::duration<double>(frameStart - loopStart).count(),
                                                 whole, stepped - drawnInStep, drawThisFrame, busy, notes);
            engine::Debug::LogDebug(text);
            // Kept by the work the frame did: on a busy machine any frame can wait long.
            if (measured) figures.histogram.addLongFrame(busy, std::move(text));
        }
        timer.add(whole);

        ++figures.frames;
        const RenderStats& stats = view->stats();
        figures.drawnObjects = stats.visible;
        figures.culledObjects = stats.culled;
        figures.drawCalls = stats.drawCalls;
        figures.triangles = stats.triangles;
        figures.shadowDrawCalls = stats.shadowDrawCalls;
        if (measured) {
            ++figures.measuredFrames;
            figures.seconds += whole;
            figures.drawSeconds += drawThisFrame;
            figures.gameSeconds += stepped - drawnInStep;
            figures.histogram.add(whole);
        }
    }
    rt.render = nullptr;
    engine::FrameNotes::setEnabled(false);
    takeSound(true);  // a run shorter than the sound's start still ends with it closed in order
    if (figures.histogram.frames() > 0) engine::Debug::Log("Frame times: {}", figures.histogram.summary());
    engine::AudioSystem::current().setBackend(nullptr);
    return true;
}

}  // namespace frontend
