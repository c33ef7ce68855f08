// The route map's view: pan and zoom limits of OrbitMap, and the map camera's own lighting.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/input/input_state.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "game/cameras/menu_navigation_camera.h"
#include "game/cameras/orbit_map.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::OrbitMap;

// The camera hangs below a mount, and the two show different results: panning moves the mount,
// zooming changes the camera's field of view.
class MapView : public testing_support::EngineTest {
protected:
    void SetUp() override {
        Application::setPlatform(RuntimePlatform::Android);
        GameObject* frame = GameObject::Create("MapCamera");
        mount = GameObject::Create("NavCam");
        mount->transform()->SetParent(frame->transform(), false);
        // The pan test expects this depth of -800 back unchanged, as panning may write only x and
        // y.
        mount->transform()->setLocalPosition({0, 0, -800});
        GameObject* cam = GameObject::Create("MenuNavCam");
        cam->transform()->SetParent(mount->transform(), false);
        camera = cam->AddComponent<Camera>();
        map = GameObject::Create("RawImage")->AddComponent<OrbitMap>();
        map->NavCam = mount->transform();
        step();
    }
    GameObject* mount = nullptr;
    Camera* camera = nullptr;
    OrbitMap* map = nullptr;
};

TEST_F(MapView, PanLimitsWidenAsTheViewZoomsIn) {
    struct Case {
        float distance, x, y, wantX, wantY, wantDistance;
    };
    const Case cases[] = {
        {90, 0, 0, 790, -1245, 90},           // fully out: x 790..1200, y -1500..-1245
        {90, 5000, -5000, 1200, -1500, 90},
        {40, 0, 0, 90, -445, 40},             // fully in: x 90..1200, y -1700..-445
        {40, 5000, -5000, 1200, -1700, 40},
        {10, 1000, -1000, 1000, -1000, 40},   // a zoom past a limit stops there
        {200, 1000, -1300, 1000, -1300, 90},
        {50, 574, -655, 574, -655, 50},       // a centring inside the limits stays
        {65, 574, -655, 574, -845, 65},       // half way in: y up to -845
    };
    // Between the two zoom ends the limits move in a straight line: per degree the lower x limit
    // shifts by 14 and the upper y limit by 16. At 65, which is 25 above the closest zoom, y may
    // reach -445 - 25 * 16 = -845, so -655 is pulled back, while x may go down to 90 + 25 * 14 =
    // 440 and 574 stays.
    for (const Case& c : cases) {
        map->distance = c.distance;
        map->m_orbitX = c.x;
        map->m_orbitY = c.y;
        step();  // written from outside, applied on the next frame
        EXPECT_FLOAT_EQ(map->m_orbitX, c.wantX) << c.distance << " " << c.x;
        EXPECT_FLOAT_EQ(map->m_orbitY, c.wantY) << c.distance << " " << c.y;
        // The distance is used directly as the field of view, so a smaller one magnifies the map.
        EXPECT_FLOAT_EQ(camera->fieldOfView, c.wantDistance);
        EXPECT_EQ(mount->transform()->localPosition(), Vector3(c.wantX, c.wantY, -800));
    }
}

TEST_F(MapView, OneFingerPansAndAPinchZoomsOnlyWhileTheViewIsHeld) {
    map->distance = 70;
    map->m_orbitX = 1000;
    map->m_orbitY = -1300;
    auto& input = InputState::current();
    input.beginTouch(0, {200, 200});
    step();
    input.moveTouch(0, {210, 195});
    step();
    EXPECT_FLOAT_EQ(map->m_orbitX, 1000) << "not held: the drag belongs to something else";
    PointerEventData e;
    map->OnPointerDown(e);
    input.moveTouch(0, {220, 190});
    step();
    // Only the move made after the press counts: 10 pixels right take x from 1000 to 980, and 5
    // pixels down take y from -1300 to -1290. Had the earlier drag been made up for, x would be
    // 960. Both values are well inside the pan limits for a zoom of 70, so no clamping blurs the
    // result.
    EXPECT_FLOAT_EQ(map->m_orbitX, 1000 - 10 * 20 * 0.1f);
    EXPECT_FLOAT_EQ(map->m_orbitY, -1300 + 5 * 20 * 0.1f);
    // Fingers moving apart by 20 px narrow the view by 12 degrees.
    input.beginTouch(1, {400, 190});
    // This frame sees the second finger at rest, so the pinch is measured from a gap of 400 - 220
    // = 180 pixels. The moves below widen it to 200, and 20 pixels at 0.6 degrees each make the
    // 12.
    step();
    input.moveTouch(0, {210, 190});
    input.moveTouch(1, {410, 190});
    step();
    EXPECT_FLOAT_EQ(map->distance, 70 - 12);
    // After the release the fingers part by another 20 pixels, which would give 46 if the pinch
    // still counted.
    map->OnPointerUp(e);
    input.moveTouch(0, {200, 190});
    input.moveTouch(1, {420, 190});
    step();
    EXPECT_FLOAT_EQ(map->distance, 58);
    input.endTouch(0);
    input.endTouch(1);
}

TEST(MapCamera, DrawsWithoutFogUnderItsOwnAmbientAndGivesTheSceneItsLightingBack) {
    Runtime rt;
    RenderSettings::setFog(true);
    const Color scene(0.2f, 0.3f, 0.4f, 1);
    RenderSettings::setAmbientLight(scene);
    auto* cam = GameObject::Create("MenuNavCam")->AddComponent<game::MenuNavigationCamera>();
    cam->bcolor = Color(1, 1, 1, 1);
    // The two hooks are called by hand in the order of one drawn picture: the first replaces the
    // scene's settings, the second has to bring them back.
    cam->OnPreRender();
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::ambientSkyColor(), Color(1, 1, 1, 1));
    cam->OnPostRender();
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::ambientLight(), scene);
}

}  // namespace
