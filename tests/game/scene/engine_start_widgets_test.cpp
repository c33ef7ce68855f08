// After the start button the dashboard, the controls and the readouts come back one after
// another with their own slide and pop animations, and end exactly where the cockpit has them.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animation.h"
#include "engine/app/application.h"
#include "engine/app/scene_manager.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;

// Fixture for following the widgets' y offset and scale through the intro. Every test begins one
// frame after the load on Android, with the widgets hidden and the start button not yet pressed.
class EngineStartWidgets : public testing_support::EngineTest {
protected:
    void SetUp() override {
        Application::setPlatform(RuntimePlatform::Android);
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        step();
    }
    void TearDown() override { Application::setPlatform(RuntimePlatform::Android); }
    // Active or not.
    static GameObject* ui(const std::string& path) { return SceneManager::GetActiveScene()->FindInScene("UI/" + path); }
    static float y(const std::string& path) { return static_cast<RectTransform*>(ui(path)->transform())->anchoredPosition().y; }
    // Reads x alone, standing for the whole scale; 0 is hidden and 1 is the finished size.
    static float scale(const std::string& path) { return ui(path)->transform()->localScale().x; }
    // Turns seconds into frames at 60 a second. The added half rounds to the nearest frame, so a
    // float product slightly under a whole number does not lose one: 0.9 s gives 54.5, cut to 54.
    void seconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }
};

// Widgets that come back by scale, from 0 to 1, in place. A widget added to the intro's hidden set
// belongs here or in Sliding to be covered by both tests.
const char* const Popping[] = {"DashBoard/Change Camera Button", "DashBoard/Headlights Button", "DashBoard/Tow Button",
                               "DashBoard/Fuel", "DashBoard/TruckDamage", "DashBoard/NavPercentage", "NavMask/Masked",
                               "Pause", "OtherButtons"};
// A widget that comes back by moving upwards; rest is the anchored y at which it has to stop.
struct Slide {
    const char* path;
    float start, rest;
};
const Slide Sliding[] = {{"DashBoard/RPM", 1, 0}, {"DashBoard/Nav", 1, 220}, {"DashBoard/BottomBg", 1.3f, 18}, {"Controls", 2.3f, 0}};

// The tow button is inactive at this point but still found, because ui() also returns inactive
// objects. A missing popping widget counts as a failed check with its path, not as a crash.
TEST_F(EngineStartWidgets, EveryWidgetTheIntroHidesHasItsOwnAnimation) {
    for (const char* path : Popping) EXPECT_NE(ui(path) ? ui(path)->GetComponent<Animation>() : nullptr, nullptr) << path;
    for (const Slide& s : Sliding) EXPECT_NE(ui(s.path)->GetComponent<Animation>(), nullptr) << s.path;
    EXPECT_FALSE(ui("DashBoard/Tow Button")->activeSelf()) << "shown only next to a trailer";
    EXPECT_NE(ui("DashBoard/Tow Button")->GetComponent<Button>(), nullptr);
    EXPECT_NE(ui("DashBoard/RPM/RPMNeedle"), nullptr);
}

// Samples one run at 0.9, 1.2, 1.7 and 3.7 seconds after the press. The steps add up, so changing
// one wait moves every later sample.
TEST_F(EngineStartWidgets, TheDashboardSlidesAndPopsBackInItsOrder) {
    // Hidden means more than 300 below the resting place: for the route line, resting at 220, that
    // is below -80.
    for (const Slide& s : Sliding) EXPECT_LT(y(s.path), s.rest - 300) << s.path << " is out of view for the intro";
    ui("StartEngine")->GetComponent<Button>()->Press();
    seconds(0.9f);
    for (const Slide& s : Sliding) EXPECT_LT(y(s.path), s.rest - 300) << s.path << " waits its turn";
    seconds(0.3f);  // 1.2 s: the rev counter and the route line are on their way
    // The lower bound shows that the widget has left its hidden place, the upper one allows 20 of
    // overshoot: -340 to 20 for the rev counter, -120 to 240 for the route line.
    for (const char* path : {"DashBoard/RPM", "DashBoard/Nav"}) {
        float rest = std::string(path) == "DashBoard/RPM" ? 0 : 220;
        EXPECT_GT(y(path), rest - 340) << path << " moving";
        EXPECT_LT(y(path), rest + 20) << path;
    }
    // Still down while the two above are moving, which is what proves the order.
    EXPECT_LT(y("DashBoard/BottomBg"), -300);
    seconds(0.5f);  // 1.7 s: the buttons are popping up
    // Not required to be under 1, since a pop may swing past its final size; it only must not have
    // arrived exactly.
    const float fuel = scale("DashBoard/Fuel");
    EXPECT_GT(fuel, 0);
    EXPECT_NE(fuel, 1) << "on its way, not put back in one go";
    seconds(2);
    for (const Slide& s : Sliding) EXPECT_FLOAT_EQ(y(s.path), s.rest) << s.path;
    for (const char* path : Popping) EXPECT_FLOAT_EQ(scale(path), 1) << path;
    EXPECT_EQ(errors(), 0);
}

}  // namespace
