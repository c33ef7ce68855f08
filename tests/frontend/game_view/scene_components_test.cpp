// The components a frame is drawn from, found in one walk: the same ones, in the same order,
// as the engine's searches by type find, with the platform's overlays found on inactive
// objects too and nothing that is being destroyed.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "frontend/game_view/scene_components.h"
#include "packages/ads/video_overlay.h"
#include "packages/hostbridge/service_page.h"
#include "packages/sky/sky_controller.h"
#include "tests/support/fixture.h"

namespace {

using frontend::SceneComponents;

class SceneComponentsTest : public testing_support::EngineTest {};

// A kind the walk has not seen before, derived from one it looks for.
class TintedRenderer : public engine::MeshRenderer {};

TEST_F(SceneComponentsTest, FindsWhatTheSearchesByTypeFindInOneWalk) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    for (int i = 0; i < 3; ++i) child(root, "Block")->AddComponent<engine::MeshRenderer>();
    child(root, "Tinted")->AddComponent<TintedRenderer>();
    engine::GameObject* hidden = child(root, "Hidden");
    hidden->AddComponent<engine::MeshRenderer>();
    hidden->AddComponent<engine::Camera>();
    hidden->SetActive(false);
    auto* off = child(root, "Off")->AddComponent<engine::Light>();
    off->setEnabled(false);  // disabled components are found, as the searches find them
    child(root, "Lamp")->AddComponent<engine::Projector>();
    child(root, "Camera")->AddComponent<engine::Camera>();
    auto* sky = child(root, "Sky")->AddComponent<sky::SkyController>();
    engine::GameObject* dying = child(root, "Dying");
    dying->AddComponent<engine::MeshRenderer>();
    engine::Destroy(dying);
    // Overlays sit on objects that may be inactive.
    engine::GameObject* overlays = engine::GameObject::Create("Overlays");
    auto* video = overlays->AddComponent<ads::VideoOverlay>();
    overlays->SetActive(false);

    for (int round = 0; round < 2; ++round) {  // the second walk uses the kinds it worked out
        SceneComponents found = SceneComponents::Gather();
        std::vector<engine::MeshRenderer*> renderers(found.meshRenderers.begin(), found.meshRenderers.end());
        EXPECT_EQ(renderers, engine::Scene::FindObjectsOfType<engine::MeshRenderer>());
        EXPECT_EQ(renderers.size(), 4u) << "three blocks and the tinted one";
        EXPECT_EQ(found.cameras, engine::Scene::FindObjectsOfType<engine::Camera>());
        EXPECT_EQ(found.cameras.size(), 1u);
        EXPECT_EQ(found.lights, std::vector<engine::Light*>{off});
        EXPECT_EQ(found.projectors, engine::Scene::FindObjectsOfType<engine::Projector>());
        EXPECT_EQ(found.sky, sky);
        EXPECT_EQ(found.video, video);
        EXPECT_EQ(found.card, nullptr);
        EXPECT_EQ(found.page, nullptr);
        EXPECT_TRUE(found.rain.empty());
    }
}

// The overlays on inactive objects are looked for again only when the scene changes: each
// kind of change shows in the next walk.
TEST_F(SceneComponentsTest, OverlaysOnInactiveObjectsFollowEveryChange) {
    engine::GameObject* early = engine::GameObject::Create("Early");
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto* shown = engine::GameObject::Create("Shown")->AddComponent<ads::VideoOverlay>();
    EXPECT_EQ(SceneComponents::Gather().video, shown);

    auto* first = hidden->AddComponent<ads::VideoOverlay>();
    EXPECT_EQ(SceneComponents::Gather().video, first) << "added to an object that stays inactive; first in order";
    EXPECT_EQ(SceneComponents::Gather().page, nullptr);
    auto* page = hidden->AddComponent<hostbridge::ServicePage>();
    EXPECT_EQ(SceneComponents::Gather().page, page);

    engine::Destroy(first);
    EXPECT_EQ(SceneComponents::Gather().video, shown) << "asked to go: not found, though it lives to the frame's end";
    step();
    EXPECT_EQ(SceneComponents::Gather().video, shown);

    early->SetActive(false);
    auto* earliest = early->AddComponent<ads::VideoOverlay>();
    EXPECT_EQ(SceneComponents::Gather().video, earliest);
    engine::DestroyImmediate(early);
    EXPECT_EQ(SceneComponents::Gather().video, shown) << "its object gone at once";
    EXPECT_EQ(SceneComponents::Gather().page, page);
    hidden->SetActive(true);
    EXPECT_EQ(SceneComponents::Gather().page, page) << "on an active object now";
}

}  // namespace
