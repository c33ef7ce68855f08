// Cameras: the main camera, screen projection, single-picture requests and draw hooks.
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "tests/support/fixture.h"

using namespace engine;

namespace {

// Builds cameras on fresh objects and checks what the rest of the engine can ask of them. The
// fixture's helper gives each camera a name and a tag. The tests then change state step by step,
// so a later expectation depends on the lines before it. FogSwitch registers its two hooks by name
// and notes their calls in one list, so a test can check both that they arrived and in which
// order.
class FogSwitch : public Component {
public:
    std::vector<std::string> calls;
    void OnPreRender() { calls.push_back("pre"); }
    void OnPostRender() { calls.push_back("post"); }
};
LH_REGISTER_COMPONENT(FogSwitch, t) {
    t.method("OnPreRender", &FogSwitch::OnPreRender);
    t.method("OnPostRender", &FogSwitch::OnPostRender);
}

class Cameras : public testing_support::EngineTest {
protected:
    Camera* camera(const std::string& name, const std::string& tag = "Untagged") {
        GameObject* g = GameObject::Create(name);
        g->setTag(tag);
        return g->AddComponent<Camera>();
    }
};

}  // namespace

TEST_F(Cameras, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    camera("Mirror");
    Camera* off = camera("Old", "MainCamera");
    off->setEnabled(false);
    // Neither camera qualifies: one has no matching tag, the other has the tag but is disabled.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* main = camera("Main Camera", "MainCamera");
    EXPECT_EQ(Camera::main(), main);
    // This switches off the object while the component stays enabled, and that alone rules the
    // camera out.
    main->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(Cameras, ScreenPointsAndRaysAgreeWithTheView) {
    Screen::SetResolution(1280, 720, true);
    Camera* cam = camera("Main Camera");
    cam->transform()->SetPositionAndRotation({0, 10, -20}, Quaternion::Euler(20, 30, 0));

    Vector3 ahead = cam->transform()->position() + cam->transform()->forward() * 15;
    Vector3 centre = cam->WorldToScreenPoint(ahead);
    // The middle of 1280 by 720 is (640, 360). The z value is the distance ahead in world units,
    // here the 15 used to build the point.
    EXPECT_NEAR(centre.x, 640, 1e-2);
    EXPECT_NEAR(centre.y, 360, 1e-2);
    EXPECT_NEAR(centre.z, 15, 1e-3);

    for (Vector3 p : {Vector3{3, 2, 5}, Vector3{-8, 0, 12}, Vector3{1, 14, 2}}) {
        Vector3 s = cam->WorldToScreenPoint(p);
        // The screen point keeps its depth in z, so ScreenToWorldPoint can return to the exact
        // point, while the ray only has to pass through it.
        Ray ray = cam->ScreenPointToRay(s);
        Vector3 toPoint = p - ray.origin;
        EXPECT_NEAR(Vector3::Angle(ray.direction, toPoint), 0, 0.01) << p;
        EXPECT_NEAR(Vector3::Distance(cam->ScreenToWorldPoint(s), p), 0, 1e-3) << p;
    }
    // A point above the view's middle shows higher on the screen.
    Vector3 up = cam->WorldToScreenPoint(ahead + cam->transform()->up());
    EXPECT_GT(up.y, 360);

    RenderTexture mirror(256, 128, 16);
    cam->targetTexture = &mirror;
    // With a target texture the size comes from it, not from the 1280 by 720 screen: 256 / 128
    // gives an aspect of 2.
    EXPECT_EQ(cam->pixelWidth(), 256);
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
}

TEST_F(Cameras, PicturesAreRequestedOneAtATimeAndDrawHooksReachTheObject) {
    Camera* nav = camera("NavCam");
    auto* hook = nav->gameObject()->AddComponent<FogSwitch>();
    nav->setEnabled(false);
    // The camera is disabled, yet each explicit request is counted.
    nav->Render();
    nav->Render();
    EXPECT_EQ(nav->renderRequests(), 2);
    EXPECT_EQ(nav->takeRenderRequests(), 2);
    // Taking the requests also clears them, so a second take finds none.
    EXPECT_EQ(nav->takeRenderRequests(), 0);

    Shader* replacement = Shader::Find("Unlit/Color");
    nav->SetReplacementShader(replacement, "RenderType");
    EXPECT_EQ(nav->replacementShader(), replacement);
    EXPECT_EQ(nav->replacementTag(), "RenderType");
    nav->ResetReplacementShader();
    EXPECT_EQ(nav->replacementShader(), nullptr);

    nav->SendPreRender();
    nav->SendPostRender();
    EXPECT_EQ(hook->calls, (std::vector<std::string>{"pre", "post"}));
}
