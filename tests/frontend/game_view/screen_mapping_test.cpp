// Window pixels against the engine's screen: a reduced render resolution makes the
// screen smaller than the window, and the UI and the pointer follow it.
#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "frontend/game_view/game_view.h"
#include "tests/support/fixture.h"

namespace {

using namespace frontend;

class ScreenMappingTest : public testing_support::EngineTest {};

TEST_F(ScreenMappingTest, HalfResolutionDoublesEveryScreenPixelAndFlipsY) {
    engine::Screen::setNativeSize(1280, 720, 96);
    engine::Screen::SetResolution(640, 360, true);
    ScreenMapping m = GameView::mapping(1280, 720);
    EXPECT_FLOAT_EQ(m.scaleX, 2);
    EXPECT_FLOAT_EQ(m.scaleY, 2);
    engine::Vector2 bottomLeft = m.toWindow({0, 0}), topRight = m.toWindow({640, 360});
    EXPECT_FLOAT_EQ(bottomLeft.y, 720);
    EXPECT_FLOAT_EQ(topRight.x, 1280);
    EXPECT_FLOAT_EQ(topRight.y, 0);
    engine::Vector2 back = m.toScreen(m.toWindow({123, 45}));
    EXPECT_FLOAT_EQ(back.x, 123);
    EXPECT_FLOAT_EQ(back.y, 45);

    // A window larger than the reference screen at full resolution: one to one.
    engine::Screen::setNativeSize(1920, 1080, 96);
    m = GameView::mapping(1920, 1080);
    EXPECT_FLOAT_EQ(m.scaleX, 1);
    EXPECT_FLOAT_EQ(m.toWindow({0, 1080}).y, 0);
}

}  // namespace
