// Cost of the driving scene without drawing: the game's own "Main" scene with its real
// region, city, depot and delivery triggers, the player's truck on the road out of the start
// city, driving or standing, and the traffic spawner keeping 0, 14 (the game's setting) or
// 50 cars around it. Each frame is 1/60 s; game_s_per_wall_s says how many times faster
// than real time the game runs, with the frame split between physics, game logic and the
// rest; trigger_pairs is how many trigger pairs touched.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/frame_split.h"
#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/math/random.h"
#include "engine/physics/physics_world.h"
#include "game/autopilot/driver.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/persistence/prefs.h"
#include "packages/traffic/traffic_lane.h"
#include "packages/traffic/traffic_spawner.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/press_area.h"
#include "packages/vehicle/settings.h"
#include "tests/support/content_scene.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct MainDrive {
    Runtime rt;
    bench_support::FrameSplit split{rt};
    vehicle::CarController* cc = nullptr;
    traffic::TrafficSpawner* spawner = nullptr;
    game::RCC_MobileButtons* mobile = nullptr;
    game::DashboardButtons* dashboard = nullptr;
    game::autopilot::Driver driver;
    float targetKmh = 0;

    MainDrive(int cars, float kmh) : targetKmh(kmh) {
        Debug::setPrinting(false);
        vehicle::Settings::Reset();
        Random::InitState(7);
        Application::setPlatform(RuntimePlatform::Android);  // the touch cockpit's pedals
        // Left on the road from Berlin to Leipzig, 300 m out of town, in the right-hand lane.
        const Vector3 berlin{1400, 0, 4000}, leipzig{600, 0, 1000};
        const Vector3 along = (leipzig - berlin).normalized(), right{along.z, 0, -along.x};
        game::Prefs::LastPosition = berlin + along * 300 + right * 3.0f + Vector3{0, 0.8f, 0};
        game::Prefs::LastRotation = Quaternion::LookRotation(along);
        std::string error = testing_support::LoadContentScene("Main");
        if (!error.empty()) {
            std::fprintf(stderr, "Main scene: %s\n", error.c_str());
            std::abort();
        }
        rt.StepFrames(5, kFrame);
        dashboard = Scene::Find("UI/DashBoard")->GetComponent<game::DashboardButtons>();
        mobile = Scene::Find("UI/Controls")->GetComponent<game::RCC_MobileButtons>();
        cc = Scene::Find("Truck/Renault")->GetComponent<vehicle::CarController>();
        spawner = Scene::FindObjectOfType<traffic::TrafficSpawner>();
        spawner->maxCars = cars;
        if (!cc->engineRunning) dashboard->OnClick("StartEngine");
        driver.hands.bind();
        driver.follow(laneAhead(cc->transform()->position(), cc->transform()->forward(), 3000));
        // Up to speed, and ten seconds for the traffic to fill in, before the figures start.
        for (int i = 0; i < 3000 && cc->speed < targetKmh - 10; ++i) frame(false);
        if (targetKmh > 0 && cc->speed < targetKmh - 10) std::fprintf(stderr, "The truck did not get up to speed\n");
        for (int i = 0; i < 600; ++i) frame(false);
    }
    // The traffic lanes ahead of the truck, one after another, as a line to drive along.
    static game::autopilot::Path laneAhead(Vector3 from, Vector3 heading, float metres) {
        traffic::TrafficLane* lane = nullptr;
        float best = 1e9f;
        for (traffic::TrafficLane* l : traffic::TrafficLane::ActiveLanes()) {
            const auto at = l->path().Project(from);
            if (at.offset < best && Vector3::Dot(l->path().DirectionAt(at.distance), heading) > 0.9f) {
                best = at.offset;
                lane = l;
            }
        }
        std::vector<Vector3> points;
        for (float d = lane ? lane->path().Project(from).distance : 0; lane && metres > 0; lane = lane->next.empty() ? nullptr : lane->next.front().get()) {
            for (; d < lane->length() && metres > 0; d += 5, metres -= 5) points.push_back(lane->path().PointAt(d));
            d = 0;
        }
        return game::autopilot::Path(std::move(points));
    }
    // The autopilot's driver keeps the truck in its lane at about 60 km/h, as the traffic
    // around drives, and behind the vehicle ahead; standing, it holds the brake.
    void frame(bool counted) {
        if (targetKmh > 0) driver.driveForward(targetKmh);
        else driver.stand();
        if (counted) split.step(kFrame);
        else rt.Step(kFrame);
    }
};

void MainScene(benchmark::State& state, float kmh) {
    MainDrive drive(static_cast<int>(state.range(0)), kmh);
    double cars = 0, speed = 0, pairs = 0;
    for (auto _ : state) {
        drive.frame(true);
        cars += drive.spawner->carsOnRoad();
        speed += drive.cc->speed;
        pairs += PhysicsWorld::get().touchingTriggerPairs();
    }
    const double n = static_cast<double>(state.iterations());
    drive.split.report(state);
    state.counters["cars"] = cars / n;
    state.counters["truck_kmh"] = speed / n;
    state.counters["trigger_pairs"] = pairs / n;
    vehicle::Settings::Reset();
}

void DrivingOnMainScene(benchmark::State& state) { MainScene(state, 60); }
void StandingOnMainScene(benchmark::State& state) { MainScene(state, 0); }

// A minute of driving per figure: the truck leaves the city and traffic comes and goes.
BENCHMARK(DrivingOnMainScene)->Arg(0)->Arg(14)->Arg(50)->Iterations(3600)->Unit(benchmark::kMicrosecond);
BENCHMARK(StandingOnMainScene)->Arg(0)->Arg(14)->Arg(50)->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
