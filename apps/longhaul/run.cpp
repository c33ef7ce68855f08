/*
 * Takes parsed options through one whole run: data folder, lock, save store, seed, content, first
 * scene, then frames until a limit, a quit or a signal. The order matters: the lock comes before
 * the save store opens, and the seed before the first scene loads, so that scene already draws
 * from it. When a window is used, RunInWindow does the stepping and the loop near the end is
 * skipped; otherwise that loop calls Step itself. Failed setup and errors logged from the scene
 * load onwards both leave through refuse, with status 1.
 */
#include "apps/longhaul/run.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <thread>

#include "apps/longhaul/instance_lock.h"
#include "engine/app/application.h"
#include "engine/app/scene_manager.h"
#include "engine/content/content_scenes.h"
#include "engine/content/scene_dump.h"
#include "engine/core/gameobject.h"
#include "engine/math/random.h"
#include "engine/time/datetime.h"
#include "engine/settings/save_file.h"
#include "engine/settings/settings.h"
#include "game/autopilot/autopilot.h"
#include "packages/gameservices/game_services.h"

#ifdef LONGHAUL_HAS_FRONTEND
#include "frontend/game_view/windowed_run.h"
#endif

namespace longhaul {

namespace {

// A signal handler may do very little, so it only sets this flag; the frame loop tests it between
// frames, and the window run gets its address.
volatile std::sig_atomic_t interrupted = 0;
void onInterrupt(int) { interrupted = 1; }

#ifdef LONGHAUL_HAS_FRONTEND
void reportFigures(const frontend::FrameFigures& f) {
    // Guards the divisions below. ms turns a total in seconds into milliseconds a frame: 120
    // frames in 1.8 s print as 15.00 ms and 66.7 FPS.
    if (f.measuredFrames <= 0 || f.seconds <= 0) return;
    double ms = 1000.0 / double(f.measuredFrames);
    engine::Debug::Log("Drew {} frames on {}: {:.1f} FPS, {:.2f} ms a frame; game and physics {:.2f} ms ({:.0f}%), "
                       "drawing {:.2f} ms ({:.0f}%); last frame {} objects drawn, {} culled, {} draw calls, {} triangles",
                       f.measuredFrames, f.renderer, double(f.measuredFrames) / f.seconds, f.seconds * ms,
                       f.gameSeconds * ms, 100 * f.gameSeconds / f.seconds, f.drawSeconds * ms,
                       100 * f.drawSeconds / f.seconds, f.drawnObjects, f.culledObjects, f.drawCalls, f.triangles);
}
#endif

int refuse(const std::string& reason) {
    std::fprintf(stderr, "longhaul: %s\n", reason.c_str());
    return 1;
}

// The text of the newest error line, which says why a scene could not be loaded.
std::string lastError() {
    const auto& log = engine::Debug::captured();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->level == engine::LogLevel::Error) return it->text;
    // Reached when a load fails without logging an error, so the user still gets a reason.
    return "unknown failure";
}

}  // namespace

int RunGame(const Options& o) {
    using namespace engine;
    Debug::setPrintLevel(o.logLevel);
    Runtime rt;
    rt.platform = o.platform;

    if (!o.dataDir.empty()) {
        std::error_code ec;
        // The error code is ignored because the folder check on the next line decides: an existing
        // folder passes, while a plain file of that name or a failed creation is refused.
        std::filesystem::create_directories(o.dataDir, ec);
        if (!std::filesystem::is_directory(o.dataDir)) return refuse("cannot use '" + o.dataDir + "' as the data folder");
        // Made absolute so that a later change of working directory cannot move the save.
        Application::setPersistentDataPath(std::filesystem::absolute(o.dataDir).string());
    }
    // Before the save opens: a second game on this folder must not read it and later
    // write its own, older copy of the progress over the first one's.
    InstanceLock lock;
    {
        std::error_code ec;
        std::filesystem::create_directories(Application::persistentDataPath(), ec);
        std::string why;
        // The lock is declared outside this block, so it lives until RunGame returns, past the
        // Quit call.
        if (!lock.acquire(Application::persistentDataPath(), why)) return refuse(why);
    }
    Settings::use(openSaveStore(Application::persistentDataPath()));
    gameservices::GameServices::Instance().OpenOfflineStore();

    if (o.seed) {
        // A repeatable run: the random numbers from the seed, and the calendar (which sets a
        // new save's sky and the weather's schedule) at one fixed noon.
        Random::InitState(*o.seed);
        // The provider gives the same moment on each call, however long the run lasts.
        DateTime::setNowProvider([] { return DateTime::Make(2026, 12, 24, 12); });
        Debug::Log("Random numbers seeded with {}; the calendar starts at 2026-12-24 12:00", *o.seed);
    }
#ifdef LONGHAUL_HAS_FRONTEND
    // With the front-end built in, a headless run goes as fast as it can; without it, leaving out
    // --headless gives a run held to the clock.
    bool paced = false;
#else
    if (!o.screenshot.empty()) Debug::LogWarning("--screenshot needs the window front-end, which this build lacks");
    bool paced = !o.headless;
    if (paced) Debug::LogWarning("This build has no window front-end: running headless at real-time pace");
#endif

    std::string error;
    auto scenes = ContentScenes::Open(error);
    if (!scenes) return refuse(error);
    if (scenes->sceneCount() == 0) return refuse("scenes.json names no scenes");
    SceneManager::setSource(scenes);
    // An unknown name gives a negative index, which must be refused before nameAt and the load use
    // it.
    int start = o.scene.empty() ? 0 : scenes->indexOf(o.scene);
    if (start < 0) return refuse("scene '" + o.scene + "' is not in the build list (scenes.json)");
    Debug::Log("Longhaul {} starts in scene '{}'{}", LONGHAUL_VERSION, scenes->nameAt(start),
               o.headless ? " (headless)" : "");
    // Taken before the load, so errors logged by a load that still succeeds count against the exit
    // status.
    int errorsBefore = Debug::count(LogLevel::Error);
    if (!SceneManager::LoadSceneNow(start)) return refuse(lastError());
    // The built-in driver rides along from scene to scene, a player that never leaves.
    engine::Handle<game::autopilot::Autopilot> autopilot;
    if (o.autopilot) {
        GameObject* driver = GameObject::Create("Autopilot");
        DontDestroyOnLoad(driver);
        autopilot = driver->AddComponent<game::autopilot::Autopilot>();
        autopilot->jobLimit = static_cast<int>(o.jobs);
        autopilot->trace = o.logLevel == LogLevel::Debug;
        Debug::Log("The autopilot drives{}", o.jobs > 0 ? fmt::format(" for {} deliveries", o.jobs) : std::string());
    }

    // The maximum stands for no limit, and --frames wins over --seconds. Rounding matters: 2.5 s
    // at the default delta divides to just under 150, which truncation would make 149.
    long long frames = std::numeric_limits<long long>::max();
    if (o.frames) frames = *o.frames;
    else if (o.seconds) frames = std::llround(*o.seconds / o.frameDelta);
    // From here an interrupt lets the current frame finish, so Quit and the closing report still
    // run.
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);

    long long done = 0;
    bool windowed = false;
#ifdef LONGHAUL_HAS_FRONTEND
    windowed = !o.headless;
    if (windowed) {
        if (!o.screenshot.empty() && !o.frames && !o.seconds)
            Debug::LogWarning("--screenshot takes the picture of the last frame: give --frames or --seconds");
        // The window run takes -1 for no frame limit, and a fixedDelta of 0 when --fixed-dt was
        // not given.
        frontend::WindowedRun windowed{.vsync = o.vsync, .frames = frames == std::numeric_limits<long long>::max() ? -1 : frames,
                                       .fixedDelta = o.fixedDeltaGiven ? o.frameDelta : 0,
                                       .screenshot = o.screenshot, .developerLines = {}, .presented = {}};
        if (autopilot) {
            windowed.showFrameTimes = true;
            // The lambda holds its own copy of the handle and tests it on each call, so an empty
            // handle yields no lines instead of a call through it.
            windowed.developerLines = [autopilot] {
                return autopilot ? autopilot->plan() : std::vector<std::string>{};
            };
        }
        frontend::FrameFigures figures;
        std::string why;
        if (!frontend::RunInWindow(rt, windowed, figures, why, &interrupted)) return refuse("no window: " + why);
        done = figures.frames;
        reportFigures(figures);
    }
#endif
    // Deadlines advance from the previous deadline, not from the time a frame ended, so delays do
    // not add up: at 16.7 ms a step, a frame that takes 20 ms leaves the next about 13.3 ms.
    auto next = std::chrono::steady_clock::now();
    auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(o.frameDelta));
    // The limit is tested before each step, so a limit of 0 runs no frame, and done counts
    // completed frames only.
    for (; !windowed && done < frames && !rt.isQuitting() && !interrupted; ++done) {
        rt.Step(o.frameDelta);
        if (paced) {
            next += step;
            std::this_thread::sleep_until(next);
        }
    }
    rt.Quit();
    Debug::Log("Ran {} frames, {:.2f} s of game time", done, rt.time.time);

    if (o.dumpScene)
        for (const std::string& line : DescribeLoadedContent()) std::printf("%s\n", line.c_str());

    // Covers everything since just before the scene load, so an error logged during Quit or the
    // dump also makes the status 1.
    int errors = Debug::count(LogLevel::Error) - errorsBefore;
    if (errors > 0) return refuse(std::to_string(errors) + " error(s) were logged during the run");
    return 0;
}

}  // namespace longhaul
