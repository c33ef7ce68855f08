// Cameras that draw into textures (the mirrors, the navigation screen): a picture that
// nothing showed last frame is not drawn again, and once it shows it is drawn the frame
// after, so what comes into view is at most a frame old.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/primitives.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "frontend/game_view/game_view.h"
#include "tests/frontend/gl/gl_test.h"

namespace {

class CameraPictures : public gl_test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        view = frontend::GameView::Create();
        ASSERT_TRUE(view);
        auto* eye = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        eye->clearFlags = engine::CameraClearFlags::SolidColor;
        eye->backgroundColor = engine::Color::black();

        texture.Create();
        mirror = engine::GameObject::Create("Mirror")->AddComponent<engine::Camera>();
        mirror->transform()->setPosition({0, 50, 0});
        mirror->clearFlags = engine::CameraClearFlags::SolidColor;
        mirror->backgroundColor = {1, 0, 0, 1};
        mirror->targetTexture = &texture;

        // A panel filling the middle of the view, painted with the mirror's picture.
        engine::BuildBox(panel, {4, 4, 0.1f});
        glass.setShader(engine::Shader::Find("Unlit/Texture"));
        glass.setMainTexture(&texture);
        screen = engine::GameObject::Create("Glass");
        screen->transform()->setPosition({0, 0, 5});
        screen->AddComponent<engine::MeshFilter>()->sharedMesh = &panel;
        screen->AddComponent<engine::MeshRenderer>()->sharedMaterials.emplace_back(&glass);
    }
    void TearDown() override { view.reset(); }

    gl_test::Rgb middle() {
        frontend::FrameTimer timer;
        view->draw(width(), height(), timer);
        frontend::Picture p = frontend::readBackBuffer(width(), height());
        return gl_test::at(p, width() / 2, height() / 2);
    }

    engine::Runtime rt;
    std::unique_ptr<frontend::GameView> view;
    engine::RenderTexture texture{64, 64, 16};
    engine::Camera* mirror = nullptr;
    engine::Mesh panel;
    engine::Material glass;
    engine::GameObject* screen = nullptr;
};

TEST_F(CameraPictures, APictureNobodySeesWaitsUntilItShows) {
    gl_test::Rgb first = middle();
    EXPECT_GT(first.r, 200) << "shown from the start: drawn before the view that shows it";

    screen->SetActive(false);
    middle();  // the last frame that showed it: drawn again
    mirror->backgroundColor = {0, 1, 0, 1};
    middle();  // shown by nothing the frame before: kept as it was
    middle();

    screen->SetActive(true);
    gl_test::Rgb back = middle();
    EXPECT_GT(back.r, 200) << "back in view, the kept picture shows for one frame";
    EXPECT_LT(back.g, 50);
    gl_test::Rgb next = middle();
    EXPECT_GT(next.g, 200) << "and is drawn again from the next frame on";
    EXPECT_LT(next.r, 50);
}

}  // namespace
