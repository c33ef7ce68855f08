// The start-up splash in the window: while the logo panel fades it shows the health notice
// panel through it, so the two texts must sit apart on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "tests/frontend/game_view/game_window_fixture.h"

namespace {

using namespace engine;

class SplashInTheWindow : public gl_test::GameWindowTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(createView());
        fitScreen();
        ASSERT_EQ(testing_support::LoadContentScene("Startup"), "");
    }

    frontend::Picture drawWithLogoAt(float alpha) {
        GameObject* logo = Scene::Find("Canvas/load01");
        EXPECT_NE(logo, nullptr);
        if (logo) logo->GetComponent<CanvasGroup>()->alpha = alpha;
        view->draw(width(), height(), timer);
        return picture();
    }
    // The first and last picture rows holding a pixel the test picks (rows from the top).
    template <class Pick>
    static std::pair<int, int> rows(const frontend::Picture& p, Pick pick) {
        int first = p.height, last = -1;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; x += 2)
                if (pick(gl_test::at(p, x, y))) {
                    first = std::min(first, y);
                    last = std::max(last, y);
                    break;
                }
        return {first, last};
    }
};

TEST_F(SplashInTheWindow, TheLogoAndTheHealthNoticeDoNotOverlap) {
    frontend::Picture logo = drawWithLogoAt(1), notice = drawWithLogoAt(0), crossFade = drawWithLogoAt(0.5f);
    gl_test::keepPicture("splash_crossfade", crossFade);
    // The logo: dark glyphs on the yellow panel. The notice: light glyphs on the dark panel.
    auto [logoTop, logoBottom] = rows(logo, [](gl_test::Rgb c) { return c.r < 90 && c.g < 90 && c.b < 90; });
    auto [noticeTop, noticeBottom] = rows(notice, [](gl_test::Rgb c) { return c.r > 180 && c.g > 180 && c.b > 180; });
    ASSERT_LT(logoTop, logoBottom) << "the logo text is drawn";
    ASSERT_LT(noticeTop, noticeBottom) << "the notice is drawn";
    EXPECT_TRUE(logoBottom + 20 < noticeTop || noticeBottom + 20 < logoTop)
        << "logo rows " << logoTop << "-" << logoBottom << ", notice rows " << noticeTop << "-" << noticeBottom;
}

}  // namespace
