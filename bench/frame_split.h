#pragma once
// Splits headless frames between physics (the fixed steps, with their trigger and collision
// callbacks), game logic (starts, FixedUpdate, Update, routines and LateUpdate) and the rest
// of the frame (end-of-frame routines, destruction, scene switches). Made before the scene
// loads, so its two brackets sit either side of the physics world's step.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace bench_support {

class FrameSplit {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameSplit(engine::Runtime& rt) : rt_(rt) {
        rt.ensureSubsystem<Before>().split = this;
        engine::PhysicsWorld::get();
        rt.ensureSubsystem<After>().split = this;
    }

    // One frame of dt, counted in the figures. Kept out of line so a profiler can be told to
    // count only these frames (valgrind --toggle-collect='bench_support::FrameSplit::step*').
    [[gnu::noinline]] void step(float dt) {
        counting_ = true;
        rt_.Step(dt);
        counting_ = false;
        const Clock::time_point end = Clock::now();
        total_ += seconds(frameStart_, end);
        logicAndPhysics_ += seconds(frameStart_, logicEnd_);
        gameSeconds_ += dt;
    }

    void report(benchmark::State& state) const {
        const double logic = logicAndPhysics_ - physics_;
        state.counters["game_s_per_wall_s"] = gameSeconds_ / total_;
        state.counters["physics_pct"] = 100 * physics_ / total_;
        state.counters["logic_pct"] = 100 * logic / total_;
        state.counters["rest_pct"] = 100 * (total_ - logicAndPhysics_) / total_;
    }

private:
    static double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

    struct Before : engine::Subsystem {
        FrameSplit* split = nullptr;
        void beginFrame() override { split->frameStart_ = Clock::now(); }
        void fixedStep(float) override { split->physicsStart_ = Clock::now(); }
    };
    struct After : engine::Subsystem {
        FrameSplit* split = nullptr;
        void fixedStep(float) override {
            if (split->counting_) split->physics_ += seconds(split->physicsStart_, Clock::now());
        }
        void afterUpdate() override { split->logicEnd_ = Clock::now(); }
    };

    engine::Runtime& rt_;
    bool counting_ = false;  // frames outside step() are left out
    Clock::time_point frameStart_, physicsStart_, logicEnd_;
    double physics_ = 0, logicAndPhysics_ = 0, total_ = 0, gameSeconds_ = 0;
};

}  // namespace bench_support
