// Cost of one engine frame: many objects with a share of them updating, and many routines
// waiting on timers.
#include <benchmark/benchmark.h>

#include "engine/app/debug.h"
#include "engine/core/runtime.h"

using namespace engine;

namespace {
class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += 90.0f * Time::deltaTime(); }
};

class Idle : public Component {};

class Sleeper : public Component {
public:
    Routine Nap(float seconds) {
        while (true) co_await WaitForSeconds(seconds);
    }
};

void FrameWithUpdatingComponents(benchmark::State& state) {
    Debug::setPrinting(false);
    Runtime rt;
    for (int i = 0; i < 5000; ++i) {
        GameObject* g = GameObject::Create("Object");
        if (i % 5 == 0) g->AddComponent<Spinner>();
        else g->AddComponent<Idle>();
    }
    rt.StepFrames(2);  // first frames run Start and drop the hooks nobody overrides
    for (auto _ : state) rt.Step(1.0f / 60.0f);
    state.counters["updating"] = static_cast<double>(rt.updatingComponents());
}
BENCHMARK(FrameWithUpdatingComponents)->Unit(benchmark::kMicrosecond);

void FrameWithWaitingRoutines(benchmark::State& state) {
    Debug::setPrinting(false);
    Runtime rt;
    auto* s = GameObject::Create("Sleepers")->AddComponent<Sleeper>();
    for (int i = 0; i < 10000; ++i) s->StartCoroutine(s->Nap(1.0f + static_cast<float>(i % 100) * 0.1f));
    rt.StepFrames(2);
    for (auto _ : state) rt.Step(1.0f / 60.0f);
    state.counters["routines"] = static_cast<double>(rt.routines.count());
}
BENCHMARK(FrameWithWaitingRoutines)->Unit(benchmark::kMicrosecond);
}  // namespace
