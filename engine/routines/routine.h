#pragma once
// Resumable routines on C++20 coroutines, stepped by the engine once per frame phase.
//
//   Routine Blink() {
//       while (true) {
//           lamp->SetActive(!lamp->activeSelf());
//           co_await WaitForSeconds(0.5f);      // scaled game time
//       }
//   }
//   StartCoroutine(Blink());
//
// Write routines as member functions (or free functions taking what they need): a
// capturing lambda's captures die with the lambda, before the routine resumes.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

struct RoutineState;

// What a suspended routine is waiting for.
struct Wait {
    enum class Kind { NextFrame, Seconds, Realtime, Until, FixedUpdate, EndOfFrame, Routine };
    Kind kind = Kind::NextFrame;
    double seconds = 0;             // Seconds / Realtime: how long
    std::function<bool()> until;    // Until: resume once this answers true
    std::shared_ptr<RoutineState> child;  // Routine: resume once it has finished
};

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

class Routine;

// A started routine: stop it, ask whether it finished, or co_await it from another routine.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool done() const;
    explicit operator bool() const { return !state_.expired(); }
    std::shared_ptr<RoutineState> state() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

class Routine {
public:
    struct promise_type {
        Wait wait;
        std::exception_ptr error;
        // Set when the routine awaits a plain Routine: the scheduler starts it as a child.
        std::coroutine_handle<promise_type> pendingChild;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Suspend {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend set(Wait w) {
            wait = std::move(w);
            return {};
        }
        Suspend await_transform(NextFrame) { return set({}); }
        Suspend await_transform(WaitForSeconds w) { return set({Wait::Kind::Seconds, w.seconds, {}, {}}); }
        Suspend await_transform(WaitForSecondsRealtime w) {
            return set({Wait::Kind::Realtime, w.seconds, {}, {}});
        }
        Suspend await_transform(WaitForFixedUpdate) { return set({Wait::Kind::FixedUpdate, 0, {}, {}}); }
        Suspend await_transform(WaitForEndOfFrame) { return set({Wait::Kind::EndOfFrame, 0, {}, {}}); }
        Suspend await_transform(WaitUntil w) { return set({Wait::Kind::Until, 0, std::move(w.predicate), {}}); }
        Suspend await_transform(WaitWhile w) {
            auto p = std::move(w.predicate);
            return set({Wait::Kind::Until, 0, [p] { return !p(); }, {}});
        }
        Suspend await_transform(const Coroutine& c) { return set({Wait::Kind::Routine, 0, {}, c.state()}); }
        Suspend await_transform(Routine&& r);
        // Anything with isDone(), such as a scene being loaded.
        template <class T>
            requires requires(T& t) { t.isDone(); }
        Suspend await_transform(T& op) {
            return set({Wait::Kind::Until, 0, [&op] { return op.isDone(); }, {}});
        }
        template <class T>
            requires requires(T& t) { t->isDone(); }
        Suspend await_transform(const T& op) {
            return set({Wait::Kind::Until, 0, [op] { return op->isDone(); }, {}});
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine to the scheduler.
    std::coroutine_handle<promise_type> release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

inline Routine::promise_type::Suspend Routine::promise_type::await_transform(Routine&& r) {
    pendingChild = r.release();
    return set({Wait::Kind::Routine, 0, {}, {}});
}

}  // namespace engine
