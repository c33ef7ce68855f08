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
