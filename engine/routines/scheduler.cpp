/*
 * Runs routines from one wait to the next. start() resumes a routine at once; resume() then either
 * finishes it or has arm() note when and on what it suspended, and step() resumes those whose wait
 * ready() finds over. Stopping and finishing only set flags, and compact() drops the flagged
 * states at the end of a step, which frees their coroutine frames.
 */
#include "engine/routines/scheduler.h"

#include <algorithm>

namespace engine {

bool Coroutine::done() const {
    auto s = state_.lock();
    return !s || s->finished || s->stopped;
}

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

Scheduler::~Scheduler() {
    // Frames of unfinished routines are freed here with their states.
    routines_.clear();
}

Coroutine Scheduler::start(Component* owner, Routine routine) {
    auto h = routine.release();
    if (!h) return {};
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->owner = owner;
    routines_.push_back(s);
    resume(s);
    return Coroutine(s);
}

void Scheduler::resume(const std::shared_ptr<RoutineState>& s) {
    // Makes a nested step() skip this routine, as resuming a coroutine that is not suspended is
    // undefined.
    s->running = true;
    s->handle.resume();
    s->running = false;
    // The promise is still readable after the routine ends, because final_suspend keeps the frame
    // until the state destroys it.
    auto& p = s->handle.promise();
    if (p.error) {
        auto err = p.error;
        p.error = nullptr;
        finish(*s);
        if (onError) onError(s->owner, err);
        return;
    }
    // A routine that stopped itself still runs on to its next wait and is ended here instead of
    // being armed.
    if (s->stopped || s->handle.done()) {
        finish(*s);
        return;
    }
    arm(*s);
}

void Scheduler::arm(RoutineState& s) {
    auto& p = s.handle.promise();
    s.frameSuspended = frame;
    s.fixedStepSuspended = fixedStep;
    // At game time 2.0 a wait of 0.5 gives 2.5, and the first eligible step at or past that
    // resumes it.
    if (p.wait.kind == Wait::Kind::Seconds) s.resumeAt = gameTime + p.wait.seconds;
    if (p.wait.kind == Wait::Kind::Realtime) s.resumeAt = realTime + p.wait.seconds;
    if (p.pendingChild) {
        // co_await SomeRoutine(): run it as a routine of the same owner and wait for it.
        auto h = p.pendingChild;
        // The new state owns the frame now; a handle left here would start the same child again at
        // the next arm().
        p.pendingChild = {};
        auto cs = std::make_shared<RoutineState>();
        cs->handle = h;
        cs->owner = s.owner;
        routines_.push_back(cs);
        p.wait.child = cs;
        resume(cs);
    }
}

void Scheduler::finish(RoutineState& s) {
    s.finished = true;
    dirty_ = true;
}

bool Scheduler::ready(RoutineState& s, Phase phase) const {
    const Wait& w = s.handle.promise().wait;
    switch (w.kind) {
        case Wait::Kind::FixedUpdate:
            // Suspended during fixed step 7, it resumes after step 8 at the earliest.
            return phase == Phase::AfterFixedUpdate && fixedStep > s.fixedStepSuspended;
        case Wait::Kind::EndOfFrame:
            return phase == Phase::EndOfFrame;
        case Wait::Kind::Routine:
            // Checked in every phase. A null child means the awaited routine's state was already
            // gone. A child started by arm() sits behind its parent in the list, so the parent
            // resumes in a later step, not in the pass that finishes the child.
            return !w.child || w.child->finished || w.child->stopped;
        default:
            break;
    }
    // The remaining waits end after Update and not in the frame they began: even WaitForSeconds(0)
    // from frame 10 resumes in frame 11 or later.
    if (phase != Phase::AfterUpdate || frame <= s.frameSuspended) return false;
    switch (w.kind) {
        case Wait::Kind::NextFrame: return true;
        case Wait::Kind::Seconds: return gameTime >= s.resumeAt;
        case Wait::Kind::Realtime: return realTime >= s.resumeAt;
        case Wait::Kind::Until: return !w.until || w.until();
        default: return false;
    }
}

void Scheduler::step(Phase phase) {
    // Routines started during this pass wait for the next one.
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Copies the pointer, since a resumed routine may start others and make the vector
        // reallocate.
        auto s = routines_[i];
        if (s->finished || s->stopped || s->running) continue;
        if (ready(*s, phase)) resume(s);
    }
    if (dirty_) compact();
}

void Scheduler::stop(const Coroutine& c) {
    auto s = c.state();
    if (!s || s->finished) return;
    s->stopped = true;
    dirty_ = true;
}

void Scheduler::stopAll(Component* owner) {
    for (auto& s : routines_)
        if (s->owner == owner && !s->finished) {
            s->stopped = true;
            dirty_ = true;
        }
}

void Scheduler::compact() {
    // A stopped routine that is still running (it stopped itself) is freed once it suspends.
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) {
        return (s->finished || s->stopped) && !s->running;
    });
    dirty_ = false;
}

std::size_t Scheduler::count() const {
    return std::count_if(routines_.begin(), routines_.end(),
                         [](const auto& s) { return !s->finished && !s->stopped; });
}

}  // namespace engine
