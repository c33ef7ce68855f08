#pragma once
// The game's own "Main" scene on a phone's touch cockpit, stepped at the physics rate, with
// the dashboard, the on-screen controls and the Renault at hand.
#include <functional>

#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/settings.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace cockpit_test {

class MainSceneTest : public testing_support::EngineTest {
protected:
    MainSceneTest() {
        vehicle::Settings::Reset();
        engine::Application::setPlatform(engine::RuntimePlatform::Android);  // the touch cockpit
    }
    ~MainSceneTest() override { vehicle::Settings::Reset(); }

    void SetUp() override {
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        engine::Time::setFixedDeltaTime(0.02f);
        frames(5);
        db = engine::Scene::Find("UI/DashBoard")->GetComponent<game::DashboardButtons>();
        mobile = engine::Scene::Find("UI/Controls")->GetComponent<game::RCC_MobileButtons>();
        truck = engine::Scene::Find("Truck/Renault");
        ASSERT_TRUE(db && mobile && truck);
        cc = truck->GetComponent<vehicle::CarController>();
    }
    void frames(int n) { step(n, 0.02f); }
    // Frames until done, at most limit; how many it took.
    int until(const std::function<bool()>& done, int limit) {
        int n = 0;
        for (; n < limit && !done(); ++n) frames(1);
        return n;
    }

    game::DashboardButtons* db = nullptr;
    game::RCC_MobileButtons* mobile = nullptr;
    engine::GameObject* truck = nullptr;
    vehicle::CarController* cc = nullptr;
};

}  // namespace cockpit_test
