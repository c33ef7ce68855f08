#pragma once
// Steps every running routine at the frame phase its wait belongs to.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routines/routine.h"

namespace engine {

class Component;

struct RoutineState {
    std::coroutine_handle<Routine::promise_type> handle;
    Component* owner = nullptr;
    std::uint64_t frameSuspended = 0;
    std::uint64_t fixedStepSuspended = 0;
    double resumeAt = 0;  // Seconds / Realtime
    bool running = false;
    bool finished = false;
    bool stopped = false;
    ~RoutineState();
};

class Scheduler {
public:
    enum class Phase { AfterFixedUpdate, AfterUpdate, EndOfFrame };

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    ~Scheduler();

    // Runs the routine to its first wait, then keeps it until it finishes or is stopped.
    Coroutine start(Component* owner, Routine routine);
    void stop(const Coroutine& c);
    void stopAll(Component* owner);
    void step(Phase phase);

    std::size_t count() const;

    // The clocks the waits are measured on, set by the runtime before each phase.
    double gameTime = 0, realTime = 0;
    std::uint64_t frame = 0, fixedStep = 0;
    // Reports an exception that escaped a routine (the routine ends, the frame goes on).
    std::function<void(Component*, std::exception_ptr)> onError;

private:
    void resume(const std::shared_ptr<RoutineState>& s);
    void arm(RoutineState& s);
    bool ready(RoutineState& s, Phase phase) const;
    void finish(RoutineState& s);
    void compact();

    std::vector<std::shared_ptr<RoutineState>> routines_;
    bool dirty_ = false;
};

}  // namespace engine
