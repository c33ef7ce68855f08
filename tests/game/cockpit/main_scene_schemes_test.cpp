// The control schemes on the game's own cockpit: tilt puts the brake pedal where the left
// arrow is, and the other schemes put it back where the cockpit has it.
#include "engine/app/application.h"
#include "engine/app/scene_manager.h"
#include "engine/content/content_scenes.h"
#include "engine/core/scene.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/persistence/prefs.h"
#include "packages/vehicle/press_area.h"
#include "packages/vehicle/settings.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::Prefs;

class MainSceneSchemes : public testing_support::EngineTest {
protected:
    MainSceneSchemes() {
        vehicle::Settings::Reset();
        Application::setPlatform(RuntimePlatform::Android);
    }
    ~MainSceneSchemes() override { vehicle::Settings::Reset(); }

    game::RCC_MobileButtons* start(int scheme) {
        Prefs::Controller = scheme;
        EXPECT_EQ(testing_support::LoadContentScene("Main"), "");
        step(3);
        return Scene::Find("UI/Controls")->GetComponent<game::RCC_MobileButtons>();
    }
    static Vector3 at(vehicle::HoldButton* b) { return b->transform()->localPosition(); }
};

TEST_F(MainSceneSchemes, TiltAtStartMovesTheBrakesAndTheWheelSchemePutsThemBackInPlace) {
    game::RCC_MobileButtons* mobile = start(1);
    ASSERT_NE(mobile, nullptr);
    vehicle::HoldButton *brake = mobile->brakeButton.get(), *retarder = mobile->airButton.get();
    ASSERT_TRUE(brake && retarder && mobile->leftButton);
    EXPECT_EQ(at(brake), at(mobile->leftButton.get()));
    EXPECT_FLOAT_EQ(at(retarder).x, at(brake).x - 17.7f);

    // Where the cockpit lays them out: neither at the origin nor where tilt had them.
    mobile->ChangeController(2);
    step();
    EXPECT_EQ(at(brake), mobile->orgBrakeButtonPos);
    EXPECT_EQ(at(retarder), mobile->orgAirBrakePos);
    EXPECT_NE(at(brake), Vector3::zero());
    EXPECT_NE(at(retarder), Vector3::zero());
    EXPECT_NE(at(brake), at(mobile->leftButton.get()));
    EXPECT_EQ(errors(), 0);
}

}  // namespace
