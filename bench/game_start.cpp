// The start of the game as a player meets it: the splash, the menu, a press on play the
// moment the menu is up, and the drive loaded behind the loading bar, up to the first frame
// of the driving scene on screen. Wall time on the real clock, with a fresh save each run
// (the first start's steps included). In a window when the front-end is built and a display
// (or the offscreen driver) is there, else headless at the game's 60 frames a second.
// Reported, as medians of the runs (each run also prints its own line):
//   launch_to_window_frame_s  from the start of the run to the first frame on screen
//   load_to_drive_frame_s     from the press on play (the driving scene's load begins) to
//                             the first frame on screen drawn with the truck
//   load_to_scene_built_s     the part of that until the scene is built and switched to
//   load_main_thread_cpu_s    the processor time the main thread spent in that load (the
//                             stable figure on a busy machine, where the wall time swings)
//   splash_and_menu_s         from the start to the press (the splash's own fades)
// Five runs; LONGHAUL_START_WINDOW=1920x1080 sets the window (default 1280x720).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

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

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

namespace {

// Watches the frames: presses play once the menu has drawn, and ends the run after the
// first driving frame is on screen.
class StartWatch : public Subsystem {
public:
    Clock::time_point began = Clock::now(), firstFrame, menuUp, built, driveUp;
    double busyAtPress = 0, busyAtDrive = 0;  // the main thread's processor time
    bool pressed = false, switched = false, done = false;
    int stop = 0;

    void endFrame() override {
        Scene* scene = SceneManager::GetActiveScene();
        if (!scene) return;
        if (scene->name() == "Welcome" && !pressed) {
            for (auto* b : Scene::FindObjectsOfType<game::WelcomeButtons>(true))
                if (b->Button == "Play") {
                    menuUp = Clock::now();
                    busyAtPress = threadSeconds();
                    b->OnClick();
                    pressed = true;
                }
        } else if (scene->name() == "Main" && pressed && !switched) {
            // This frame drew the menu and then switched: the next one draws the drive.
            built = Clock::now();
            switched = true;
            switchFrame_ = frames_;
        }
        ++frames_;
    }
    // After a frame is on screen (headless: after it is stepped).
    void presented() {
        Clock::time_point now = Clock::now();
        if (firstFrame == Clock::time_point{}) firstFrame = now;
        if (switched && !done && frames_ > switchFrame_ + 1) {
            driveUp = now;
            busyAtDrive = threadSeconds();
            done = true;
            stop = 1;
        }
    }

private:
    long long frames_ = 0, switchFrame_ = 0;
};

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Window {
    int width = 1280, height = 720;
};

Window windowSize() {
    Window w;
    if (const char* s = std::getenv("LONGHAUL_START_WINDOW")) std::sscanf(s, "%dx%d", &w.width, &w.height);
    return w;
}

void SplashMenuDrive(benchmark::State& state) {
    Debug::setPrinting(false);
    const auto dir = std::filesystem::temp_directory_path() / "longhaul-bench-start";
    const Window size = windowSize();
    std::vector<double> toWindow, toDrive, toBuilt, splash, loadBusy;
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
        options.width = size.width;
        options.height = size.height;
        options.vsync = false;
        options.frames = 2000;
        options.presented = [&watch](long long) { watch.presented(); };
        ran = frontend::RunInWindow(rt, options, figures, why, &watch.stop);
        windowed = ran;
#endif
        if (!ran) {
            auto next = Clock::now();
            for (int frame = 0; frame < 2000 && !watch.done; ++frame) {
                rt.Step(1.0f / 60);
                watch.presented();
                next += std::chrono::microseconds(16667);
                std::this_thread::sleep_until(next);
            }
        }
        if (!watch.done) {
            state.SkipWithError("the driving scene was not reached");
            return;
        }
        toWindow.push_back(seconds(watch.began, watch.firstFrame));
        toDrive.push_back(seconds(watch.menuUp, watch.driveUp));
        toBuilt.push_back(seconds(watch.menuUp, watch.built));
        splash.push_back(seconds(watch.began, watch.menuUp));
        loadBusy.push_back(watch.busyAtDrive - watch.busyAtPress);
        std::fprintf(stderr, "run %zu (%dx%d): first window frame %.0f ms after launch; play pressed at %.0f ms; "
                     "scene built %.0f ms and first driving frame %.0f ms after the press (main thread busy %.0f ms)\n",
                     toDrive.size(), size.width, size.height, 1000 * toWindow.back(), 1000 * splash.back(),
                     1000 * toBuilt.back(), 1000 * toDrive.back(), 1000 * loadBusy.back());
        rt.Quit();
    }
    state.counters["launch_to_window_frame_s"] = median(toWindow);
    state.counters["load_to_drive_frame_s"] = median(toDrive);
    state.counters["load_to_scene_built_s"] = median(toBuilt);
    state.counters["load_main_thread_cpu_s"] = median(loadBusy);
    state.counters["splash_and_menu_s"] = median(splash);
    state.counters["windowed"] = windowed ? 1 : 0;
}
BENCHMARK(SplashMenuDrive)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
