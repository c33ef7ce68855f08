// The start of the game as a player meets it: the splash, the menu, a press on play the
// moment the menu is up, and the drive loaded behind the loading bar, up to the first frame
// of the driving scene. Wall time on the real clock, with a fresh save each run (the first
// start's steps included). In a window when the front-end is built and a display (or the
// offscreen driver) is there, else headless at the game's 60 frames a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/app/scene_manager.h"
#include "engine/content/content_scenes.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/settings/settings.h"
#include "engine/settings/save_file.h"
#include "game/menus/welcome_buttons.h"
#include "packages/gameservices/game_services.h"
#ifdef LONGHAUL_BENCH_WINDOW
#include "frontend/game_view/windowed_run.h"
#endif

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

// Watches the frames: presses play once the menu has drawn, and ends the run after the
// first driving frame.
class StartWatch : public Subsystem {
public:
    Clock::time_point began = Clock::now(), menuUp, driveUp;
    bool pressed = false, done = false;
    int stop = 0;

    void endFrame() override {
        Scene* scene = SceneManager::GetActiveScene();
        if (!scene) return;
        if (scene->name() == "Welcome" && !pressed) {
            for (auto* b : Scene::FindObjectsOfType<game::WelcomeButtons>(true))
                if (b->Button == "Play") {
                    menuUp = Clock::now();
                    b->OnClick();
                    pressed = true;
                }
        } else if (scene->name() == "Main" && pressed && !done) {
            if (++mainFrames == 2) {  // the frame built at the switch, then one stepped and drawn
                driveUp = Clock::now();
                done = true;
                stop = 1;
            }
        }
    }

private:
    int mainFrames = 0;
};

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void SplashMenuDrive(benchmark::State& state) {
    Debug::setPrinting(false);
    const auto dir = std::filesystem::temp_directory_path() / "longhaul-bench-start";
    double total = 0, splash = 0, load = 0;
    int runs = 0;
    bool windowed = false;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Runtime rt;
        Application::setPersistentDataPath(dir.string());
        auto& watch = rt.ensureSubsystem<StartWatch>();
        watch.began = Clock::now();
        Settings::use(openSaveStore(dir.string()));
        gameservices::GameServices::Instance().OpenOfflineStore();
        std::string error;
        auto scenes = ContentScenes::Open(error);
        if (!scenes) {
            state.SkipWithError(error.c_str());
            return;
        }
        SceneManager::setSource(scenes);
        SceneManager::LoadSceneNow(0);
        bool ran = false;
#ifdef LONGHAUL_BENCH_WINDOW
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        frontend::FrameFigures figures;
        std::string why;
        frontend::WindowedRun options;
        options.vsync = false;
        options.frames = 2000;
        ran = frontend::RunInWindow(rt, options, figures, why, &watch.stop);
        windowed = ran;
#endif
        if (!ran) {
            auto next = Clock::now();
            for (int frame = 0; frame < 2000 && !watch.done; ++frame) {
                rt.Step(1.0f / 60);
                next += std::chrono::microseconds(16667);
                std::this_thread::sleep_until(next);
            }
        }
        if (!watch.done) {
            state.SkipWithError("the driving scene was not reached");
            return;
        }
        total += seconds(watch.began, watch.driveUp);
        splash += seconds(watch.began, watch.menuUp);
        load += seconds(watch.menuUp, watch.driveUp);
        ++runs;
        rt.Quit();
    }
    state.counters["to_first_drive_frame_s"] = total / runs;
    state.counters["splash_and_menu_s"] = splash / runs;
    state.counters["play_to_drive_s"] = load / runs;
    state.counters["windowed"] = windowed ? 1 : 0;
}
BENCHMARK(SplashMenuDrive)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
