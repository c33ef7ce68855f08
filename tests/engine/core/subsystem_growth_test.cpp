#include "tests/support/fixture.h"

using namespace engine;

namespace {

// A service made on first use from inside another service's frame hook.
template <int N>
struct LateService : Subsystem {
    int frames = 0;
    void beginFrame() override { ++frames; }
};

struct Starter : Subsystem {
    void beginFrame() override {
        Runtime* rt = Runtime::current();
        rt->ensureSubsystem<LateService<1>>();
        rt->ensureSubsystem<LateService<2>>();
        rt->ensureSubsystem<LateService<3>>();
    }
};

class SubsystemGrowthTest : public testing_support::EngineTest {};

TEST_F(SubsystemGrowthTest, ServiceMadeInsideAFrameHookJoinsThatFrame) {
    rt.ensureSubsystem<Starter>();
    step(2);
    EXPECT_EQ(rt.subsystem<LateService<1>>()->frames, 2);
    EXPECT_EQ(rt.subsystem<LateService<3>>()->frames, 2);
}

}  // namespace

namespace {

struct Service : Subsystem {};
struct FirstService : Service {};
struct SecondService : Service {};

// Lookups are remembered: a miss must not stick, and a base type keeps naming the first
// service of that kind as more come; a new runtime starts afresh.
TEST_F(SubsystemGrowthTest, LookupFindsServicesAddedLaterAndKeepsTheFirstOfAKind) {
    EXPECT_EQ(rt.subsystem<Service>(), nullptr);
    auto& first = rt.ensureSubsystem<FirstService>();
    EXPECT_EQ(rt.subsystem<Service>(), &first);
    auto& second = rt.ensureSubsystem<SecondService>();
    EXPECT_EQ(rt.subsystem<Service>(), &first);
    EXPECT_EQ(rt.subsystem<SecondService>(), &second);
    {
        Runtime other;
        EXPECT_EQ(other.subsystem<Service>(), nullptr);
        auto& mine = other.ensureSubsystem<SecondService>();
        EXPECT_EQ(other.subsystem<Service>(), &mine);
    }
    EXPECT_EQ(rt.subsystem<Service>(), &first);
}

}  // namespace
