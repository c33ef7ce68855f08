// Resumable routines: waits on each clock, stopping, nesting and failures.
#include "engine/core/gameobject.h"
#include "tests/support/fixture.h"

using namespace engine;

namespace {
// Holds small coroutines that each wait in a different way and write a word to a log as they pass
// each point. The tests start them through StartCoroutine, which runs them to their first wait,
// and move them on with step(). Reading the log then shows how far each has come. Waits depend on
// the clock they use, and a routine's life is bound to the active state of the object that started
// it.
class Waiter : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;

    Routine Scaled() {
        co_await WaitForSeconds(1.0f);
        log.push_back("scaled");
    }
    Routine Realtime() {
        co_await WaitForSecondsRealtime(1.0f);
        log.push_back("real");
    }
    Routine Frames() {
        log.push_back("f0");
        co_await NextFrame{};
        log.push_back("f1");
        co_await NextFrame{};
        log.push_back("f2");
    }
    Routine Until() {
        // The condition reads the member through this, so a later change of flag by the test is
        // seen.
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
    Routine Child() {
        co_await WaitForSeconds(0.5f);
        log.push_back("child");
    }
    Routine Parent() {
        // The child is waited for in two ways: directly as a routine here, and below as a
        // coroutine started on its own.
        co_await Child();
        log.push_back("parent");
        Coroutine c = StartCoroutine(Child());
        co_await c;
        log.push_back("parent2");
    }
    Routine Failing() {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    }
    Routine Forever() {
        // This has no end of its own, so the tests can tell stopping from finishing.
        while (true) {
            log.push_back("tick");
            co_await WaitForSeconds(0.1f);
        }
    }
};

class Routines : public testing_support::EngineTest {
protected:
    Waiter* w = GameObject::Create("Waiter")->AddComponent<Waiter>();
    bool has(const std::string& s) { return std::find(w->log.begin(), w->log.end(), s) != w->log.end(); }
};
}  // namespace

TEST_F(Routines, ScaledWaitsStandStillAtTimeScaleZeroWhileRealtimeWaitsGoOn) {
    w->StartCoroutine(w->Scaled());
    w->StartCoroutine(w->Realtime());
    Time::setTimeScale(0);
    // 120 frames of 1/60 s make 2 seconds of real time, enough for the one-second realtime wait,
    // while scaled time adds nothing.
    step(120, 1.0f / 60);
    EXPECT_TRUE(has("real"));
    EXPECT_FALSE(has("scaled"));
    Time::setTimeScale(1);
    // One frame more than a full second, so that rounding in the sum of 1/60 steps cannot leave
    // the wait just short.
    step(61, 1.0f / 60);
    EXPECT_TRUE(has("scaled"));
}

TEST_F(Routines, RunToTheFirstWaitAtOnceThenOnceAFrame) {
    w->StartCoroutine(w->Frames());
    // The first entry is there before any step.
    EXPECT_EQ(w->log, (std::vector<std::string>{"f0"}));
    step();
    EXPECT_EQ(w->log.back(), "f1");
    step();
    EXPECT_EQ(w->log.back(), "f2");
}

TEST_F(Routines, WaitUntilAndAwaitingOtherRoutines) {
    w->StartCoroutine(w->Until());
    w->StartCoroutine(w->Parent());
    step(10);
    EXPECT_FALSE(has("until"));
    w->flag = true;
    step();
    EXPECT_TRUE(has("until"));
    step(60);
    // One child comes from each of the two ways of waiting in Parent.
    EXPECT_EQ(std::count(w->log.begin(), w->log.end(), "child"), 2);
    EXPECT_TRUE(has("parent2"));
}

TEST_F(Routines, StopWhenTheObjectGoesInactiveOrIsDestroyed) {
    w->StartCoroutine(w->Forever());
    step(30);
    auto ticks = w->log.size();
    EXPECT_GE(ticks, 4u);
    w->gameObject()->SetActive(false);
    // Deactivating removes the routine at once, with no step needed.
    EXPECT_EQ(rt.routines.count(), 0u);
    w->gameObject()->SetActive(true);
    step(30);
    EXPECT_EQ(w->log.size(), ticks) << "a deactivated routine does not come back";

    w->StartCoroutine(w->Forever());
    // Destroying takes the place of deactivating here; the count is checked after the frames have
    // run.
    Destroy(w->gameObject());
    step(30);
    EXPECT_EQ(rt.routines.count(), 0u);
}

TEST_F(Routines, StopCoroutineAndFailuresAreContained) {
    Coroutine c = w->StartCoroutine(w->Forever());
    w->StartCoroutine(w->Failing());
    // This step takes Failing past its one-frame wait to the throw, which is logged and does not
    // escape from step().
    step();
    w->StopCoroutine(c);
    // The count is taken after the stop, so any later tick would show as a difference.
    auto ticks = w->log.size();
    step(30);
    EXPECT_EQ(w->log.size(), ticks);
    EXPECT_TRUE(c.done());
    EXPECT_TRUE(Debug::contains("routine on 'Waiter' failed: routine broke"));

    w->gameObject()->SetActive(false);
    // On an inactive object the returned handle is empty and a message says why.
    EXPECT_FALSE(w->StartCoroutine(w->Forever()));
    EXPECT_TRUE(Debug::contains("is inactive"));
}
