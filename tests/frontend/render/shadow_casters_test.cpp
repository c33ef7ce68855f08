// Which surfaces the sun's shadow pass draws: things that stand up cast, flat things lying
// on the ground (the ground itself, roads, markings) do not, whatever their size.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "frontend/game_view/game_view.h"
#include "tests/frontend/gl/gl_test.h"

namespace {

using engine::Vector3;

// Each test starts with one shadowing sun and one camera and adds its own shapes, then reads the
// renderer's counters instead of pixels.
class ShadowCasters : public gl_test::GlTest {
protected:
    // A skip in the base setup only returns from there, so it is checked before the view is
    // created, which needs the GL context.
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        view = frontend::GameView::Create();
        ASSERT_TRUE(view);
        auto* sun = engine::GameObject::Create("Sun");
        sun->transform()->setRotation(engine::Quaternion::Euler(50, -30, 0));
        auto* light = sun->AddComponent<engine::Light>();
        light->type = engine::LightType::Directional;
        light->shadows = engine::LightShadows::Hard;
        auto* camera = engine::GameObject::Create("Camera");
        camera->transform()->SetPositionAndRotation({0, 6, -20}, engine::Quaternion::Euler(15, 0, 0));
        camera->AddComponent<engine::Camera>();
    }
    // Members are destroyed in reverse order, which would take paint away before the view;
    // releasing the view here makes it go first.
    void TearDown() override { view.reset(); }

    // Only pointers to the mesh and the shared paint are stored, so a mesh must outlive every draw
    // that follows, as the local ones in the tests do.
    void add(const char* name, Vector3 at, engine::Mesh& mesh) {
        auto* g = engine::GameObject::Create(name);
        g->transform()->setPosition(at);
        g->AddComponent<engine::MeshFilter>()->sharedMesh = &mesh;
        g->AddComponent<engine::MeshRenderer>()->sharedMaterials.emplace_back(&paint);
    }
    // Draws a whole frame and returns its count, which covers everything added so far. The view's
    // other counters are also of this last frame, so call it before reading them.
    int casters() {
        frontend::FrameTimer timer;
        view->draw(width(), height(), timer);
        return view->stats().shadowCasters;
    }

    // Declared first so that it exists before SetUp creates objects and is destroyed after the
    // view and the paint.
    engine::Runtime rt;
    std::unique_ptr<frontend::GameView> view;
    engine::Material paint;
};

TEST_F(ShadowCasters, OnlyWhatStandsUpCastsAShadow) {
    engine::Mesh ground, road, slab, crate, post;
    engine::BuildPlane(ground, {400, 0, 400});
    engine::BuildRoad(road, {{0, 0.02f, -100}, {0, 0.02f, 100}}, 12);
    engine::BuildBox(slab, {300, 0.5f, 300});  // a plaza: half a metre thick, 300 m across
    engine::BuildBox(crate, {2, 2, 2});
    engine::BuildBox(post, {0.2f, 3, 0.2f});
    add("Ground", {0, 0, 0}, ground);
    add("Road", {0, 0, 0}, road);
    // Half its thickness below zero, so the top of the slab is level with the ground at y = 0.
    add("Plaza", {0, -0.25f, 0}, slab);
    EXPECT_EQ(casters(), 0) << "ground, road and plaza throw no shadow anyone sees";
    // Lifted by half its height to stand on the ground, as the post is with 1.5. The flat shapes
    // stay in the scene, so the count of 2 also shows that they still add nothing.
    add("Crate", {0, 1, 0}, crate);
    add("Post", {3, 1.5f, 0}, post);
    EXPECT_EQ(casters(), 2);
}

TEST_F(ShadowCasters, MirrorsAndScreensUseTheMainViewsShadowMap) {
    engine::Mesh ground, crate;
    engine::BuildPlane(ground, {400, 0, 400});
    engine::BuildBox(crate, {2, 2, 2});
    add("Ground", {0, 0, 0}, ground);
    add("Crate", {0, 1, 0}, crate);
    engine::RenderTexture texture(128, 128, 16);
    texture.Create();
    auto* mirror = engine::GameObject::Create("Mirror")->AddComponent<engine::Camera>();
    // Turned 180 degrees, it looks back at the crate from the far side, so the crate lies in front
    // of both cameras.
    mirror->transform()->SetPositionAndRotation({0, 3, 10}, engine::Quaternion::Euler(10, 180, 0));
    mirror->targetTexture = &texture;
    // This call draws the frame that the next check reads. The crate counts once although two
    // cameras see it.
    ASSERT_EQ(casters(), 1);
    EXPECT_EQ(view->shadowMapsThisFrame(), 1) << "one sun shadow map for the main view and the mirror";
}

TEST_F(ShadowCasters, WhatWouldCoverLessThanAPixelIsLeftOut) {
    engine::Mesh pebble;
    engine::BuildBox(pebble, {0.5f, 0.5f, 0.5f});
    add("Near", {0, 1, 10}, pebble);
    // The camera stands at z = -20, so the boxes are 30 m and 620 m away, and the same cube looks
    // about twenty times smaller in the distance.
    add("Far", {0, 1, 600}, pebble);  // in view, a sixth of a pixel across; near, three pixels
    // Called only to draw a frame; the shadow count is not needed here.
    casters();
    EXPECT_EQ(view->stats().visible, 1);
    EXPECT_EQ(view->stats().culled, 1);
}

}  // namespace
