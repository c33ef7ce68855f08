// UI drawing on a real context: quads wound y-down are not culled, scissor clips, and
// opacity blends.
#include <gtest/gtest.h>

#include "frontend/ui/ui_renderer.h"
#include "gl_test.h"

namespace {

using engine::Color;
using gl_test::at;
using namespace frontend;

class UiDraw : public gl_test::GlTest {
protected:
    Picture draw(const UiBatch& batch) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width(), height());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Left on by a world pass; the UI must not depend on it being off.
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        auto ui = UiRenderer::Create();
        EXPECT_TRUE(ui);
        ui->draw(batch, width(), height());
        return readBackBuffer(width(), height());
    }
};

TEST_F(UiDraw, RadialFillShowsTheSweptQuarter) {
    UiBatch b;
    // A quarter turn clockwise from the top.
    b.addFilledImage(nullptr, {100, 60, 100, 100}, {}, Color::white(), {FillMethod::Radial360, 2, 0.25f});
    Picture p = draw(b);
    EXPECT_EQ(at(p, 175, 80).g, 255);  // top-right quarter
    EXPECT_EQ(at(p, 125, 80).g, 0);
    EXPECT_EQ(at(p, 175, 140).g, 0);
}

TEST_F(UiDraw, ClipRectangleCutsAndOpacityBlends) {
    UiBatch b;
    b.pushClip({0, 0, 50, 50});
    b.addQuad(nullptr, {0, 0, 100, 100}, {}, Color::white());
    b.popClip();
    b.pushOpacity(0.5f);
    b.addQuad(nullptr, {200, 100, 40, 40}, {}, Color::white());
    b.popOpacity();
    Picture p = draw(b);
    EXPECT_EQ(at(p, 25, 25).r, 255);
    EXPECT_EQ(at(p, 75, 75).r, 0);
    EXPECT_EQ(at(p, 25, 75).r, 0);
    EXPECT_NEAR(at(p, 220, 120).r, 128, 2);
}

}  // namespace
