// The rain package's drops become streaks inside the rain box, as many as it says up to the cap.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/render/quality_settings.h"
#include "frontend/game_view/rain_streaks.h"
#include "packages/rain/rain_controller.h"
#include "tests/frontend/gl/gl_test.h"

namespace {

using namespace frontend;

// Switches one RainController between dry, raining, flooded and disabled states and checks the
// streaks that RainStreaks puts into a list of scene objects. The list is emptied before each
// further add, so a count belongs to a single call. Positions are measured against the
// controller's own particle box, and counts against its drop count or the cap of the quality level
// in force.
class RainStreaksTest : public gl_test::GlTest {
protected:
    // TearDown runs ahead of the destructors, so the GPU assets go before the runtime and the
    // fixture's base do.
    void TearDown() override { assets.reset(); }
    engine::Runtime rt;
    std::unique_ptr<GpuAssets> assets = std::make_unique<GpuAssets>();
    RainStreaks streaks;
};

TEST_F(RainStreaksTest, DropsFallInsideTheBoxOnlyWhileItRains) {
    auto* rain = engine::GameObject::Create("Rain")->AddComponent<rain::RainController>();
    std::vector<SceneObject> objects;
    streaks.add(objects, *assets, 0);
    EXPECT_TRUE(objects.empty()) << "every scene starts dry";

    rain->maxEmission = 100;
    rain->setIntensity(0.5f);
    rain::RainParticles p = rain->particles();
    ASSERT_GT(p.dropCount, 0);
    for (double t : {0.0, 0.7, 123.4}) {
        objects.clear();
        streaks.add(objects, *assets, t);
        // All but the few that would fall right onto the lens.
        ASSERT_LE(int(objects.size()), p.dropCount);
        // Integer arithmetic: 50 drops give a bound of 45, so at least 46 streaks must remain.
        ASSERT_GT(int(objects.size()), p.dropCount * 9 / 10);
        for (const SceneObject& o : objects) {
            engine::Vector3 at = o.item.model.MultiplyPoint3x4({0, 0, 0});
            for (int axis = 0; axis < 3; ++axis) {
                // The offset of the model's origin from the box centre is compared with half the
                // box size on that axis; the small allowance covers float rounding.
                float c = axis == 0 ? at.x - p.center.x : axis == 1 ? at.y - p.center.y : at.z - p.center.z;
                float half = (axis == 0 ? p.areaSize.x : axis == 1 ? p.areaSize.y : p.areaSize.z) / 2;
                EXPECT_LE(std::abs(c), half + 1e-3f);
            }
        }
    }

    // An emission far above the cap makes the cap, not the rain, decide the count.
    rain->maxEmission = 1e6f;
    objects.clear();
    streaks.add(objects, *assets, 1);
    EXPECT_LE(int(objects.size()), RainStreaks::kMostDrops);
    EXPECT_GT(int(objects.size()), RainStreaks::kMostDrops * 9 / 10);
    engine::QualitySettings::SetQualityLevel(0);  // the lowest graphics level draws fewer
    objects.clear();
    streaks.add(objects, *assets, 1);
    EXPECT_LE(int(objects.size()), RainStreaks::kMostDropsLowest);
    EXPECT_GT(int(objects.size()), RainStreaks::kMostDropsLowest * 9 / 10);
    rain->setEnabled(false);  // a tunnel
    objects.clear();
    streaks.add(objects, *assets, 1);
    EXPECT_TRUE(objects.empty());
}

}  // namespace
