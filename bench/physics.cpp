// Cost of the driving scene without drawing: the game's own "Main" scene with its real
// region, city, depot and delivery triggers, the player's truck driving down the road out
// of the start city and the traffic spawner keeping 0, 14 (the game's setting) or 50 cars
// around it. Each figure is one headless frame of 1/60 s; realtime_x says how many times
// faster than real time the game runs, trigger_pairs how many trigger pairs touched.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/persistence/prefs.h"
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
    vehicle::CarController* cc = nullptr;
    traffic::TrafficSpawner* spawner = nullptr;
    game::RCC_MobileButtons* mobile = nullptr;
    game::DashboardButtons* dashboard = nullptr;

    explicit MainDrive(int cars) {
        Debug::setPrinting(false);
        vehicle::Settings::Reset();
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
        // Foot down: up to speed before the figures start.
        mobile->gasButton->pressing = true;
        for (int i = 0; i < 3000 && cc->speed < 50; ++i) rt.Step(kFrame);
    }
    // The driver keeps to about 60 km/h on the pedal, as the traffic around does.
    void frame() {
        mobile->gasButton->pressing = cc->speed < 60;
        rt.Step(kFrame);
    }
};

void DrivingFrameOnMainScene(benchmark::State& state) {
    MainDrive drive(static_cast<int>(state.range(0)));
    double cars = 0, speed = 0, pairs = 0;
    for (auto _ : state) {
        drive.frame();
        cars += drive.spawner->carsOnRoad();
        speed += drive.cc->speed;
        pairs += PhysicsWorld::get().touchingTriggerPairs();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cars"] = cars / n;
    state.counters["truck_kmh"] = speed / n;
    state.counters["trigger_pairs"] = pairs / n;
    state.counters["realtime_x"] = benchmark::Counter(kFrame * n, benchmark::Counter::kIsRate);
    vehicle::Settings::Reset();
}
// A minute of driving per figure: the truck leaves the city and traffic comes and goes.
BENCHMARK(DrivingFrameOnMainScene)->Arg(0)->Arg(14)->Arg(50)->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
