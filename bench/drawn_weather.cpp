// Drawn frames of the driving scene in the window: dry with the cab's extra views off, then
// in a full shower with lightning, both mirrors and the navigation screen drawing at their
// rates. Run with SDL_VIDEODRIVER=offscreen (or under a virtual display); the figures are
// the frames per second the player would see and the processor time a frame takes (all
// threads, the software renderer's too), which holds much stiller than the frame rate on a
// busy machine.
// LONGHAUL_WEATHER_WINDOW=<w>x<h> (default 1280x720) and LONGHAUL_WEATHER_PRESET=Low|Medium|High
// (default: the game's own) choose the picture; LONGHAUL_WEATHER_STEP=<seconds> steps the game
// by a fixed time each frame instead of the clock, so runs to compare draw the same frames.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "frontend/game_view/game_view.h"
#include "frontend/platform/allocator.h"
#include "frontend/platform/window.h"
#include "game/cameras/mirror_camera.h"
#include "game/cameras/navigation_camera.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/persistence/prefs.h"
#include "game/weather/weather_ts.h"
#include "tests/support/content_scene.h"

namespace {

struct Picture {
    int width = 1280, height = 720;
};

Picture picture() {
    Picture p;
    if (const char* w = std::getenv("LONGHAUL_WEATHER_WINDOW")) std::sscanf(w, "%dx%d", &p.width, &p.height);
    return p;
}

double processorSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void DrawnFrames(benchmark::State& state, bool rain, bool views) {
    frontend::keepLargeAllocations();
    const auto [kWidth, kHeight] = picture();
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Debug::setPrinting(false);
    std::string why;
    auto window = frontend::Window::Open({.width = kWidth, .height = kHeight, .vsync = false}, &why);
    if (!window) {
        state.SkipWithError(("no OpenGL context: " + why).c_str());
        return;
    }
    engine::Runtime rt;
    engine::Application::setPlatform(engine::RuntimePlatform::Android);
    engine::Screen::setNativeSize(kWidth, kHeight, 96);
    engine::Screen::SetResolution(kWidth, kHeight, false);
    // The save decides the preset, as in the game.
    if (const char* preset = std::getenv("LONGHAUL_WEATHER_PRESET")) game::Prefs::Quality = preset;
    if (!testing_support::LoadContentScene("Main").empty()) {
        state.SkipWithError("the driving scene did not load");
        return;
    }
    rt.StepFrames(10, 1.0f / 60);
    auto* dashboard = engine::Scene::Find("UI/DashBoard")->GetComponent<game::DashboardButtons>();
    if (!dashboard->carController->engineRunning) dashboard->OnClick("StartEngine");
    rt.StepFrames(8 * 60, 1.0f / 60);
    auto* weather = engine::Scene::Find("Assets/Weather")->GetComponent<game::WeatherTs>();
    if (rain) {
        weather->intensity = weather->currentIntensity = 1;
        weather->rainMinute = 0;
        weather->wiperSpeed = 1;
        rt.StepFrames(61, 1.0f / 60);
        weather->SetRain(1);
    } else {
        weather->rainMinute = 1e6f;
    }
    if (!views) {
        for (auto* m : engine::Scene::FindObjectsOfType<game::MirrorCamera>()) m->setEnabled(false);
        for (auto* n : engine::Scene::FindObjectsOfType<game::NavigationCamera>()) n->setEnabled(false);
    }
    auto view = frontend::GameView::Create();
    frontend::FrameTimer timer;
    for (int i = 0; i < 30; ++i) {  // warm the programs and the render targets
        rt.Step(1.0f / 60);
        view->draw(kWidth, kHeight, timer);
    }
    glFinish();
    // The game runs on the clock, as in the window: a slow frame moves the game on further,
    // so the mirrors and the screen ask for their pictures as often as they would in play.
    const char* fixedStep = std::getenv("LONGHAUL_WEATHER_STEP");
    const float step = fixedStep ? float(std::atof(fixedStep)) : 0.0f;
    auto last = std::chrono::steady_clock::now();
    const double processorFrom = processorSeconds();
    for (auto _ : state) {
        auto now = std::chrono::steady_clock::now();
        rt.Step(step > 0 ? step : std::min(0.1f, std::chrono::duration<float>(now - last).count()));
        last = now;
        view->draw(kWidth, kHeight, timer);
        window->swap();
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    const double frames = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["cpuMsPerFrame"] = (processorSeconds() - processorFrom) * 1000 / frames;
}

void DryWithoutCabViews(benchmark::State& state) { DrawnFrames(state, false, false); }
void RainWithoutCabViews(benchmark::State& state) { DrawnFrames(state, true, false); }
void RainWithMirrorsAndNavigation(benchmark::State& state) { DrawnFrames(state, true, true); }
BENCHMARK(DryWithoutCabViews)->Unit(benchmark::kMillisecond)->MinTime(5)->UseRealTime();
BENCHMARK(RainWithoutCabViews)->Unit(benchmark::kMillisecond)->MinTime(5)->UseRealTime();
BENCHMARK(RainWithMirrorsAndNavigation)->Unit(benchmark::kMillisecond)->MinTime(5)->UseRealTime();

}  // namespace
