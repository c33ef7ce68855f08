#pragma once
// The driving scene in a small window as on a phone: the truck's engine started and the chase
// camera behind it before the view is made.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "game/cockpit/dashboard_buttons.h"
#include "packages/sky/sky_controller.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/settings.h"
#include "tests/frontend/game_view/game_window_fixture.h"

namespace gl_test {

class DrivePictures : public GameWindowTest {
protected:
    DrivePictures() : GameWindowTest(640, 360) {
        vehicle::Settings::Reset();
        engine::Application::setPlatform(engine::RuntimePlatform::Android);
    }
    ~DrivePictures() override { vehicle::Settings::Reset(); }

    // The Main scene at the window's size, a few frames on, with its sky and dashboard.
    void loadDrive() {
        fitScreen();
        engine::Screen::SetResolution(width(), height(), false);
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        frames(10);
        sky = engine::Scene::FindObjectOfType<sky::SkyController>();
        dashboard = engine::Scene::Find("UI/DashBoard")->GetComponent<game::DashboardButtons>();
        ASSERT_TRUE(sky && dashboard && dashboard->carController);
    }
    // The engine started and n frames driven (past the engine-start intro), then the view.
    void startDriving(int n) {
        if (!dashboard->carController->engineRunning) dashboard->OnClick("StartEngine");
        frames(n);
        ASSERT_NO_FATAL_FAILURE(createView());
    }
    void frames(int n) { rt.StepFrames(n, 1.0f / 60.0f); }

    sky::SkyController* sky = nullptr;
    game::DashboardButtons* dashboard = nullptr;
};

}  // namespace gl_test
