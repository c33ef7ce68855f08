// Headless speed while the autopilot drives a loaded rig along a job's route on the game's
// own content with 50 traffic cars about it: game seconds per wall second, and how a frame
// splits between physics (the fixed steps, with their trigger and collision callbacks),
// game logic (starts, FixedUpdate, Update, routines and LateUpdate, the autopilot among
// them) and the rest of the frame (end-of-frame routines, destruction, scene switches).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/math/random.h"
#include "engine/physics/physics_world.h"
#include "engine/settings/settings.h"
#include "engine/settings/settings_store.h"
#include "engine/time/datetime.h"
#include "engine/time/time.h"
#include "game/autopilot/autopilot.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/prefs.h"
#include "packages/traffic/traffic_car.h"
#include "packages/traffic/traffic_spawner.h"
#include "packages/vehicle/settings.h"
#include "tests/support/content_scene.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float Dt = 0.02f;

struct Split {
    Clock::time_point frameStart, physicsStart;
    double physics = 0, logic = 0, total = 0;
};
Split split;

// Brackets the physics world's step: one of these goes in before it, one after.
struct PhysicsStart : Subsystem {
    void beginFrame() override { split.frameStart = Clock::now(); }
    void fixedStep(float) override { split.physicsStart = Clock::now(); }
};
struct PhysicsEnd : Subsystem {
    Clock::time_point logicEnd;
    void fixedStep(float) override {
        split.physics += std::chrono::duration<double>(Clock::now() - split.physicsStart).count();
    }
    void afterUpdate() override { logicEnd = Clock::now(); }
};

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void AutopilotDrivesARigWith50TrafficCars(benchmark::State& state) {
    Debug::setPrinting(false);
    vehicle::Settings::Reset();
    DateTime::setNowProvider([] { return DateTime::Make(2026, 12, 24, 12); });
    Random::InitState(7);
    Runtime rt;
    Application::setPlatform(RuntimePlatform::Android);
    rt.ensureSubsystem<PhysicsStart>();
    PhysicsWorld::get();
    auto& end = rt.ensureSubsystem<PhysicsEnd>();
    Settings::use(std::make_unique<MemorySettingsStore>());
    game::Prefs::FirstRun = true;
    if (!testing_support::LoadContentScene("Main").empty()) {
        state.SkipWithError("the driving scene did not load");
        return;
    }
    Time::setFixedDeltaTime(Dt);
    GameObject* driver = GameObject::Create("Autopilot");
    auto* autopilot = driver->AddComponent<game::autopilot::Autopilot>();
    // Until the rig is hitched and on its way out of the city.
    for (int i = 0; i < 50 * 60 * 20 && autopilot->step() != game::autopilot::Step::Route; ++i) rt.Step(Dt);
    if (autopilot->step() != game::autopilot::Step::Route) {
        state.SkipWithError("the autopilot did not set off with a trailer");
        return;
    }
    if (auto* spawner = Scene::FindObjectOfType<traffic::TrafficSpawner>()) spawner->maxCars = 50;
    for (int i = 0; i < 50 * 60; ++i) rt.Step(Dt);  // a minute for the traffic to fill in

    split = {};
    double logicAndPhysics = 0;
    long long frames = 0;
    for (auto _ : state) {
        rt.Step(Dt);
        const auto now = Clock::now();
        split.total += seconds(split.frameStart, now);
        logicAndPhysics += seconds(split.frameStart, end.logicEnd);
        ++frames;
    }
    const double logic = logicAndPhysics - split.physics;
    state.counters["game_s_per_wall_s"] = double(frames) * Dt / split.total;
    state.counters["physics_pct"] = 100 * split.physics / split.total;
    state.counters["logic_pct"] = 100 * logic / split.total;
    state.counters["rest_pct"] = 100 * (split.total - logicAndPhysics) / split.total;
    int cars = 0;
    for (traffic::TrafficCar* car : Scene::FindObjectsOfType<traffic::TrafficCar>())
        if (car->onRoad()) ++cars;
    state.counters["cars"] = cars;
    state.counters["trailer"] = game::Prefs::IsTrailerContacted ? 1 : 0;
    DateTime::setNowProvider(nullptr);
}
BENCHMARK(AutopilotDrivesARigWith50TrafficCars)->Unit(benchmark::kMicrosecond)->Iterations(50 * 60 * 5);

}  // namespace
