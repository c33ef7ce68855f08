// Headless speed while the autopilot drives a loaded rig along a job's route on the game's
// own content with 0, 14 (the game's setting) or 50 traffic cars about it: game seconds per wall second, and how a frame
// splits between physics (the fixed steps, with their trigger and collision callbacks),
// game logic (starts, FixedUpdate, Update, routines and LateUpdate, the autopilot among
// them) and the rest of the frame (end-of-frame routines, destruction, scene switches).
#include <benchmark/benchmark.h>

#include "bench/frame_split.h"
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
namespace {

constexpr float Dt = 0.02f;

void AutopilotDrivesARig(benchmark::State& state) {
    Debug::setPrinting(false);
    vehicle::Settings::Reset();
    DateTime::setNowProvider([] { return DateTime::Make(2026, 12, 24, 12); });
    Random::InitState(7);
    Runtime rt;
    Application::setPlatform(RuntimePlatform::Android);
    bench_support::FrameSplit split(rt);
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
    if (auto* spawner = Scene::FindObjectOfType<traffic::TrafficSpawner>()) spawner->maxCars = static_cast<int>(state.range(0));
    for (int i = 0; i < 50 * 60; ++i) rt.Step(Dt);  // a minute for the traffic to fill in

    for (auto _ : state) split.step(Dt);
    split.report(state);
    int cars = 0;
    for (traffic::TrafficCar* car : Scene::FindObjectsOfType<traffic::TrafficCar>())
        if (car->onRoad()) ++cars;
    state.counters["cars"] = cars;
    state.counters["trailer"] = game::Prefs::IsTrailerContacted ? 1 : 0;
    DateTime::setNowProvider(nullptr);
}
BENCHMARK(AutopilotDrivesARig)->Arg(0)->Arg(14)->Arg(50)->Unit(benchmark::kMicrosecond)->Iterations(50 * 60 * 5);

}  // namespace
