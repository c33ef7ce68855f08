// Drawn frames of the driving scene as the player sees them, in the game's own window loop
// (RunInWindow, the real clock): the truck standing in Berlin's depot yard at the start, and
// the truck driven out along the road to Leipzig and on by a simple lane follower. Reported:
// the frame rate per second of the run (lowest/median/highest), frame-time percentiles, the
// frame-time histogram, the processor time a frame (all threads and the main thread alone)
// and the last frame's draw calls and triangles.
//
// Run under a virtual display at the size to measure, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/bench_drawn_drive
//   LONGHAUL_DRIVE_WINDOW=1280x720 LONGHAUL_DRIVE_PRESET=Low taskset -c 0,1 xvfb-run ... bench_drawn_drive
// LONGHAUL_DRIVE_SECONDS sets the measured seconds of each run (default 20; 300 for the
// five-minute drive), LONGHAUL_DRIVE_PRESET the graphics preset (Low, Medium or High, the
// game's default), LONGHAUL_DRIVE_RAIN=1 a full shower with lightning, LONGHAUL_DRIVE_SHOT=<path
// prefix> keeps the last frame of each run as <prefix>-berlin.png and <prefix>-road.png.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"
#include "frontend/game_view/windowed_run.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/persistence/prefs.h"
#include "game/weather/weather_ts.h"
#include "packages/traffic/traffic_lane.h"
#include "packages/vehicle/car_controller.h"
#include "tests/support/content_scene.h"

namespace {

using engine::Vector3;

// Processor time of the whole process (the renderer's threads too): on a busy machine the
// frame rate swings with what else runs, the work a frame takes much less.
double processorSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}
// The calling thread's alone: the game's main thread feeds the software renderer's
// workers, so it, not the sum, bounds the frame rate on a machine with cores to spare.
double threadSeconds() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}
using Clock = std::chrono::steady_clock;

constexpr float kCruise = 70;      // km/h
constexpr float kLookAhead = 16;   // metres along the lane the driver aims at
constexpr double kSettle = 6;      // seconds of the engine-start intro before measuring

struct Options {
    int width = 1920, height = 1080;
    std::string preset;  // empty: the game's default
    double seconds = 20;
    bool rain = false;
};

Options options() {
    Options o;
    if (const char* w = std::getenv("LONGHAUL_DRIVE_WINDOW")) std::sscanf(w, "%dx%d", &o.width, &o.height);
    if (const char* p = std::getenv("LONGHAUL_DRIVE_PRESET")) o.preset = p;
    if (const char* s = std::getenv("LONGHAUL_DRIVE_SECONDS")) o.seconds = std::max(1.0, std::atof(s));
    if (const char* r = std::getenv("LONGHAUL_DRIVE_RAIN")) o.rain = std::string(r) == "1";
    return o;
}

// Keeps the truck on a lane: aims at a point ahead on it and holds the cruising speed; at
// the lane's end it takes the first next lane. Stops the run once the measured time is up.
class LaneDriver : public engine::Component {
public:
    vehicle::CarController* car = nullptr;
    traffic::TrafficLane* lane = nullptr;  // null: the truck stands
    Clock::time_point stopAt, settledAt;
    volatile int* stop = nullptr;
    float metres = 0;
    double measureFrom = 0;  // seconds of processor time at the end of the settling
    double mainFrom = 0;     // the same, of the main thread
    double mainSeconds = 0;  // of the main thread, at the last frame
    int framesFrom = 0;
    int frames = 0;

    void Update() override {
        ++frames;
        if (measureFrom == 0 && Clock::now() >= settledAt) {
            measureFrom = processorSeconds();
            mainFrom = threadSeconds();
            framesFrom = frames;
        }
        mainSeconds = threadSeconds();
        if (Clock::now() >= stopAt) *stop = 1;
        if (!car) return;
        metres += car->speed / 3.6f * engine::Time::deltaTime();
        if (!lane) {
            car->throttleInput = 0;
            car->brakeInput = 1;
            return;
        }
        Vector3 at = car->transform()->position();
        float along = lane->path().Project(at).distance;
        if (along > lane->length() - kLookAhead && !lane->next.empty() && lane->next.front()) {
            lane = lane->next.front().get();
            along = lane->path().Project(at).distance;
        }
        Vector3 local = car->transform()->InverseTransformDirection(lane->path().PointAt(along + kLookAhead) - at);
        float angle = std::atan2(local.x, local.z) * 57.2958f;
        car->steerInput = std::clamp(angle / 20.0f, -1.0f, 1.0f);
        car->throttleInput = car->speed < kCruise ? 1.0f : 0.0f;
        car->brakeInput = car->speed > kCruise + 8 ? 0.5f : 0.0f;
    }
};

void Drive(benchmark::State& state, bool onTheRoad) {
    const Options o = options();
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Debug::setPrinting(false);
    for (auto _ : state) {
        engine::Runtime rt;
        engine::Application::setPlatform(engine::RuntimePlatform::Android);
        // The save decides the preset and the render resolution, as in the game.
        if (!o.preset.empty()) game::Prefs::Quality = o.preset;
        engine::Screen::setNativeSize(o.width, o.height, 96);
        if (std::string error = testing_support::LoadContentScene("Main"); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        rt.StepFrames(10, 1.0f / 60);
        auto* dashboard = engine::Scene::Find("UI/DashBoard")->GetComponent<game::DashboardButtons>();
        auto* car = engine::Scene::FindObjectOfType<vehicle::CarController>();
        if (!dashboard || !car) {
            state.SkipWithError("no dashboard or truck in the driving scene");
            return;
        }
        // The driver holds the pedals and the wheel instead of the on-screen controls.
        if (auto* buttons = engine::Scene::FindObjectOfType<game::RCC_MobileButtons>()) buttons->setEnabled(false);
        traffic::TrafficLane* lane = nullptr;
        if (onTheRoad) {
            engine::Transform* road = engine::Scene::Find("Map")->transform()->Find("BerlinToLeipzig/Lanes/Forward");
            lane = road ? road->GetComponent<traffic::TrafficLane>() : nullptr;
            if (!lane) {
                state.SkipWithError("no lane Map/BerlinToLeipzig/Lanes/Forward");
                return;
            }
            // Put down at the lane's start, as the rescue puts a rig on its route.
            auto* body = car->GetComponent<engine::Rigidbody>();
            body->velocity = {};
            body->angularVelocity = {};
            car->transform()->setPosition(lane->path().PointAt(0) + Vector3{0, 1.0f, 0});
            car->transform()->setRotation(engine::Quaternion::LookRotation(lane->path().DirectionAt(0), Vector3::up()));
            body->WakeUp();
        }
        if (!car->engineRunning) dashboard->OnClick("StartEngine");
        if (o.rain) {
            if (auto* weather = engine::Scene::Find("Assets/Weather")->GetComponent<game::WeatherTs>()) {
                weather->intensity = weather->currentIntensity = 1;
                weather->rainMinute = 0;
                weather->wiperSpeed = 1;
                rt.StepFrames(61, 1.0f / 60);
                weather->SetRain(1);
            }
        }
        volatile int stop = 0;
        auto* driver = car->gameObject()->AddComponent<LaneDriver>();
        driver->car = car;
        driver->lane = lane;
        driver->stop = &stop;
        driver->stopAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(kSettle + o.seconds));
        driver->settledAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double>(kSettle));

        // The engine-start intro and the first frames (programs and caches filling) are left out.
        frontend::WindowedRun run;
        run.width = o.width;
        run.height = o.height;
        run.vsync = false;
        run.settleSeconds = kSettle;
        if (const char* shot = std::getenv("LONGHAUL_DRIVE_SHOT"))
            run.screenshot = std::string(shot) + (onTheRoad ? "-road.png" : "-berlin.png");
        frontend::FrameFigures figures;
        std::string why;
        if (!frontend::RunInWindow(rt, run, figures, why, &stop)) {
            state.SkipWithError(("no window: " + why).c_str());
            return;
        }

        const double cpuMs = (processorSeconds() - driver->measureFrom) * 1000 /
                             std::max(1, driver->frames - driver->framesFrom);
        const double mainMs = (driver->mainSeconds - driver->mainFrom) * 1000 / std::max(1, driver->frames - driver->framesFrom);
        const frontend::FrameHistogram& h = figures.histogram;
        frontend::FrameHistogram::Rates rates = h.ratesPerSecond();
        state.counters["fps"] = h.seconds() > 0 ? h.frames() / h.seconds() : 0;
        state.counters["fpsLow"] = rates.lowest;
        state.counters["fpsMedian"] = rates.median;
        state.counters["fpsHigh"] = rates.highest;
        state.counters["p99ms"] = h.percentile(0.99) * 1000;
        state.counters["maxMs"] = h.longest() * 1000;
        std::vector<int> bands = h.bands();
        state.counters["over33ms"] = bands[4] + bands[5];
        state.counters["over50ms"] = bands[5];
        state.counters["cpuMsPerFrame"] = cpuMs;
        state.counters["mainMsPerFrame"] = mainMs;
        state.counters["drawCalls"] = figures.drawCalls;
        state.counters["shadowDraws"] = figures.shadowDrawCalls;
        state.counters["triangles"] = figures.triangles;
        std::printf("%s %dx%d preset %s%s: %s\n", onTheRoad ? "open road" : "Berlin depot", o.width, o.height,
                    o.preset.empty() ? "default" : o.preset.c_str(), o.rain ? ", rain" : "", h.summary().c_str());
        std::printf("  processor time %.1f ms a frame (all threads), %.1f ms on the main thread; km driven %.2f, speed %.0f km/h, last frame %d "
                    "draw calls (%d shadow), %d triangles\n",
                    cpuMs, mainMs, double(driver->metres) / 1000, double(car->speed), figures.drawCalls, figures.shadowDrawCalls, figures.triangles);
    }
}

void BerlinDepot(benchmark::State& state) { Drive(state, false); }
void OpenRoad(benchmark::State& state) { Drive(state, true); }
BENCHMARK(BerlinDepot)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(OpenRoad)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
