// Cost of drawing the driving scene's world at 1280x720 in a window (offscreen without a
// display): the densest city view, over Berlin's depot yard and blocks, and the open road with
// traffic. Counters give the draw calls and triangles of the frame. For the drawn frame rate
// of the whole game use `longhaul --frames 300 --no-vsync --screenshot f.png`.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "engine/app/debug.h"
#include "engine/assets/resources.h"
#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/draw_list.h"
#include "frontend/game_view/game_view.h"
#include "frontend/game_view/scene_capture.h"
#include "frontend/game_view/scene_components.h"
#include "frontend/platform/window.h"
#include "packages/sky/sky_controller.h"
#include "tests/support/content_scene.h"

namespace {

using engine::Vector3;

void DrawWorld(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!std::getenv("LONGHAUL_CONTENT_DIR")) setenv("LONGHAUL_CONTENT_DIR", LONGHAUL_SOURCE_DIR "/content", 0);
    engine::Debug::setPrinting(false);
    std::string why;
    auto window = frontend::Window::Open({.width = 1280, .height = 720, .vsync = false}, &why);
    if (!window) {
        state.SkipWithError(("no OpenGL window: " + why).c_str());
        return;
    }
    engine::Runtime rt;
    engine::Screen::setNativeSize(1280, 720, 96);
    engine::Screen::SetResolution(1280, 720, false);
    if (std::string error = testing_support::LoadContentScene("Main"); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    rt.StepFrames(80, 1.0f / 60.0f);
    if (auto* sky = engine::Scene::FindObjectOfType<sky::SkyController>()) {
        sky->setHour(11);
        sky->UpdateSunAndMoon();
    }
    rt.StepFrames(70, 1.0f / 60.0f);
    engine::Transform* map = engine::Scene::Find("Map")->transform();
    auto* camera = engine::Scene::Find("Main Camera")->GetComponent<engine::Camera>();
    Vector3 from, to;
    if (state.range(0) == 0) {
        engine::Transform* berlin = map->Find("Cities/Berlin");
        berlin->gameObject()->SetActive(true);
        const Vector3 depot = berlin->position() + Vector3{-80, 0, 70};
        from = depot + Vector3{60, 12, -80};
        to = depot + Vector3{0, 6, 40};
    } else {
        engine::Transform* road = map->Find("BerlinToLeipzig");
        road->gameObject()->SetActive(true);
        engine::Transform* lane = road->Find("Lanes/Forward");
        for (int i = 0; i < 4; ++i) {
            const Vector3 at = lane->GetChild(22 + i * 2)->position(), ahead = lane->GetChild(23 + i * 2)->position();
            engine::Instantiate(engine::Resources::Load(i % 2 ? "Traffic/Lorry" : "Traffic/Sedan"), at,
                                engine::Quaternion::LookRotation(ahead - at, Vector3::up()));
        }
        const Vector3 a = lane->GetChild(20)->position(), b = lane->GetChild(21)->position();
        const Vector3 forward = (b - a).normalized();
        from = a - forward * 12 + Vector3{0, 3.5f, 0};
        to = a + forward * 60;
    }
    camera->transform()->SetPositionAndRotation(from, engine::Quaternion::LookRotation(to - from, Vector3::up()));
    auto view = frontend::GameView::Create();
    frontend::FrameTimer timer;
    view->draw(1280, 720, timer);  // programs and meshes are made on the first frame
    glFinish();
    for (auto _ : state) {
        view->draw(1280, 720, timer);
        glFinish();
    }
    state.counters["drawCalls"] = view->stats().drawCalls;
    state.counters["triangles"] = view->stats().triangles;
    state.counters["shadowDraws"] = view->stats().shadowDrawCalls;
    state.SetLabel(state.range(0) == 0 ? "city and depot" : "open road with traffic");
}
BENCHMARK(DrawWorld)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The front-end's walks over the driving scene that every frame makes before drawing
// anything: the components it draws with, the drawable parts, and the screen UI's canvases
// and draw list. Processor work only, so steady on a busy machine.
void FrameWalks(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!std::getenv("LONGHAUL_CONTENT_DIR")) setenv("LONGHAUL_CONTENT_DIR", LONGHAUL_SOURCE_DIR "/content", 0);
    engine::Debug::setPrinting(false);
    std::string why;
    auto window = frontend::Window::Open({.width = 640, .height = 360, .vsync = false}, &why);
    if (!window) {
        state.SkipWithError(("no OpenGL window: " + why).c_str());
        return;
    }
    engine::Runtime rt;
    engine::Screen::setNativeSize(1920, 1080, 96);
    if (std::string error = testing_support::LoadContentScene("Main"); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    rt.StepFrames(80, 1.0f / 60.0f);
    frontend::GpuAssets assets;
    size_t parts = 0;
    for (auto _ : state) {
        assets.collect();
        const frontend::SceneComponents scene = frontend::SceneComponents::Gather();
        if (state.range(0) >= 1) parts = frontend::gatherSceneObjects(assets, scene).size();
        if (state.range(0) >= 2) benchmark::DoNotOptimize(engine::BuildScreenDrawList());
        benchmark::DoNotOptimize(scene.meshRenderers.data());
    }
    state.counters["parts"] = double(parts);
    state.SetLabel(state.range(0) == 0   ? "components"
                   : state.range(0) == 1 ? "components and drawable parts"
                                         : "components, parts and the screen UI");
}
BENCHMARK(FrameWalks)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
