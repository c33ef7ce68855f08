#pragma once
// The game's view in a test window: the pieces the window tests share to draw a content
// scene as the player sees it and to look at what a widget shows. Each test picks the
// pieces it needs, in its own order (some drive the scene a while before the view exists).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "frontend/game_view/game_view.h"
#include "tests/frontend/gl/gl_test.h"
#include "tests/support/content_scene.h"

namespace gl_test {

class GameWindowTest : public GlTest {
protected:
    explicit GameWindowTest(int w = 1280, int h = 720) {
        windowWidth = w;
        windowHeight = h;
    }
    void TearDown() override { view.reset(); }

    void createView() {
        view = frontend::GameView::Create();
        ASSERT_TRUE(view);
    }
    // The scene lays its UI out for the window's size.
    void fitScreen() { engine::Screen::setNativeSize(width(), height(), 96); }
    // The view, the screen at the window's size and every runtime frame drawn, as the game's loop does.
    void showGame() {
        ASSERT_NO_FATAL_FAILURE(createView());
        fitScreen();
        rt.render = [this] { view->draw(width(), height(), timer); };
    }
    // The driving scene, once its fade-in from black is over.
    void loadMain() {
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        for (int i = 0; i < 600 && engine::Scene::Find("UI/Transition"); ++i) rt.StepFrames(1, 1.0f / 60);
    }

    frontend::Picture picture() const { return frontend::readBackBuffer(width(), height()); }
    // One frame drawn by the view and read back, kept under the name (see keepPicture).
    frontend::Picture draw(const std::string& name) {
        view->draw(width(), height(), timer);
        frontend::Picture p = picture();
        keepPicture(name, p);
        return p;
    }
    // The mean brightness of a box of the picture (rows from the top).
    static float brightness(const frontend::Picture& p, int x0, int y0, int x1, int y1) {
        float sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgb c = at(p, x, y);
                sum += float(c.r + c.g + c.b) / 3;
            }
        return sum / float((x1 - x0) * (y1 - y0));
    }
    frontend::ScreenMapping mapping() const { return frontend::GameView::mapping(width(), height()); }
    // The window rectangle of a widget: left, top, right, bottom.
    std::array<int, 4> windowRect(engine::GameObject* widget) const {
        engine::Rect r = static_cast<engine::RectTransform*>(widget->transform())->screenRect();
        auto m = mapping();
        engine::Vector2 a = m.toWindow({r.x, r.yMax()}), b = m.toWindow({r.xMax(), r.y});
        return {int(a.x), int(a.y), int(b.x), int(b.y)};
    }
    // Pixels of the picture inside a widget's rectangle that pass the test.
    template <class Test>
    int count(const frontend::Picture& p, engine::GameObject* widget, Test test) const {
        auto [l, t, r, b] = windowRect(widget);
        int n = 0;
        for (int y = std::max(0, t); y < std::min(p.height, b); ++y)
            for (int x = std::max(0, l); x < std::min(p.width, r); ++x) n += test(p.pixel(x, y));
        return n;
    }

    engine::Runtime rt;
    std::unique_ptr<frontend::GameView> view;
    frontend::FrameTimer timer;
};

}  // namespace gl_test
