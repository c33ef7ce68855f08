#include "frontend/game_view/game_view.h"

#include "engine/render/render_settings.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"
#include "frontend/capture/frame_time_overlay.h"
#include "frontend/game_view/scene_capture.h"

namespace frontend {

namespace {

// The cores this process may run on (fewer than the machine has under taskset or a
// container's limit); llvmpipe draws with that many threads.
int usableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

std::unique_ptr<GameView> GameView::Create() {
    std::unique_ptr<GameView> v(new GameView());
    v->scene_ = SceneRenderer::Create();
    v->compositor_ = FrameCompositor::Create();
    v->ui_ = UiRenderer::Create();
    v->text_ = TextRenderer::Create();
    if (!v->scene_ || !v->compositor_ || !v->ui_ || !v->text_) return nullptr;
    v->scene_->noteSampledIn(&v->sampled_);
    v->ui_->noteSampledIn(&v->sampled_);
    // A smaller shadow map saves a sixth of the frame on a small machine drawing in software.
    v->shadowResolution_ = usableCores() <= 4 ? 1024 : 2048;
    return v;
}

ScreenMapping GameView::mapping(int w, int h) {
    return {float(w) / float(std::max(1, engine::Screen::width())), float(h) / float(std::max(1, engine::Screen::height())),
            float(h)};
}

PostSettings GameView::drawCameras(int w, int h, const SceneComponents& scene) {
    std::vector<SceneObject> objects = gatherSceneObjects(assets_, scene);
    rain_.add(objects, assets_, engine::Time::unscaledTime(), scene);
    SceneLighting lighting = sceneLighting(scene);
    lighting.shadowResolution = shadowResolution_;
    worldCanvases_.gather();
    std::vector<engine::Camera*> cameras = scene.cameras;
    std::stable_sort(cameras.begin(), cameras.end(), [](auto* a, auto* b) { return a->depth < b->depth; });

    // The sun's shadow map is drawn once, for the main view; the mirrors and screens use it.
    scene_->beginFrame();
    engine::Camera* mainView = engine::Camera::main();
    if (!mainView || mainView->targetTexture || !mainView->enabled()) {
        auto screen = std::find_if(cameras.begin(), cameras.end(),
                                   [](engine::Camera* c) { return !c->targetTexture && c->enabled(); });
        mainView = screen == cameras.end() ? nullptr : *screen;
    }
    if (mainView) scene_->drawShadows(cameraFrame(*mainView, float(w) / float(h), objects, lighting));

    // Mirrors and screens first, so the main view can show what they drew this frame.
    for (engine::Camera* c : cameras) {
        engine::RenderTexture* texture = c->targetTexture.get();
        if (!texture) continue;
        bool due = c->takeRenderRequests() > 0 || c->enabled();
        RenderTarget* target = due ? assets_.renderTarget(*texture) : nullptr;
        if (!target || pictureUnseen(*target)) continue;
        drawnPictures_[target->colorTexture()] = target;
        drawCamera(*c, objects, lighting, *target, float(target->width()) / float(target->height()),
                   pictureDetail(*target));
    }

    // The divisor the game chose with Screen::SetResolution against the native size.
    float divisor = std::max(1.0f, float(engine::Screen::nativeWidth()) / float(std::max(1, engine::Screen::width())));
    const PostSettings post = cameraPost(engine::Camera::main());
    RenderTarget& world =
        compositor_->worldTarget(scaledRenderSize(w, h, divisor), FrameCompositor::needsHighRange(post));
    bool first = true;
    for (engine::Camera* c : cameras) {
        if (c->targetTexture || !c->enabled()) continue;
        drawCamera(*c, objects, lighting, world, float(w) / float(h));
        first = false;
    }
    if (first) {  // no camera: a black picture, as a phone shows
        world.bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    return post;
}

bool GameView::pictureUnseen(const RenderTarget& target) const {
    auto drawn = drawnPictures_.find(target.colorTexture());
    return drawn != drawnPictures_.end() && drawn->second == &target && !sampledBefore_.count(target.colorTexture());
}

int GameView::pictureDetail(const RenderTarget& target) const {
    auto shown = sampledBefore_.find(target.colorTexture());
    return shown == sampledBefore_.end() ? 0 : std::max(1, int(std::ceil(shown->second)));
}

void GameView::drawCamera(engine::Camera& camera, const std::vector<SceneObject>& objects,
                          const SceneLighting& lighting, const RenderTarget& target, float aspect, int detailHeight) {
    const bool fogBefore = engine::RenderSettings::fog();
    const engine::Color ambientBefore = engine::RenderSettings::ambientSkyColor();
    camera.SendPreRender();
    // What the camera's own hook changes (the route map drops the fog and takes its own
    // ambient colour) holds for this camera's picture only.
    SceneLighting own = lighting;
    if (engine::RenderSettings::fog() != fogBefore) own.fog.enabled = engine::RenderSettings::fog();
    if (!(engine::RenderSettings::ambientSkyColor() == ambientBefore)) own.ambient = engine::RenderSettings::ambientSkyColor();
    replaced_.clear();
    SceneFrame frame = cameraFrame(camera, aspect, objects, own, &replaced_);
    frame.camera.detailHeight = detailHeight;
    scene_->render(frame, target, camera.targetTexture && cabViewSized(target.width(), target.height()));
    target.bind();
    worldCanvases_.draw(camera, frame.camera.projection * frame.camera.view, *ui_, *text_, assets_);
    camera.SendPostRender();
}

void GameView::draw(int w, int h, const FrameTimer& timer) {
    if (w < 1 || h < 1) return;
    assets_.collect();
    std::swap(sampled_, sampledBefore_);
    sampled_.clear();
    text_->beginFrame();  // world-space canvases' labels share the frame's glyphs
    const SceneComponents scene = SceneComponents::Gather();
    const PostSettings post = drawCameras(w, h, scene);
    // The world picture is handed to the renderer's threads now, and the screen UI is laid
    // out while they draw it: the composite that reads it waits for them.
    glFlush();

    batch_.clear();
    drawScreenUi(batch_, *text_, assets_, mapping(w, h));
    OverlayPanel panel;
    panelShowing_ = currentOverlayPanel(panel, scene);
    if (!panelShowing_ && showHelp) {
        panel = helpPanel();
        panel.close = [this] { showHelp = false; };
        panelShowing_ = true;
    }
    if (panelShowing_) drawPanel(batch_, *text_, panel, w, h);
    if (showFrameTimes)
        drawFrameTimes(batch_, *text_, timer, float(h) / 720.0f, developerLines ? developerLines() : std::vector<std::string>{});
    compositor_->present(post, w, h);
    ui_->draw(batch_, w, h);
}

bool GameView::closePanel() {
    OverlayPanel panel;
    if (currentOverlayPanel(panel)) panel.close();
    else if (showHelp) showHelp = false;
    else return false;
    return true;
}

bool GameView::clickPanel(engine::Vector2 p, int w, int h) {
    OverlayPanel panel;
    bool platform = currentOverlayPanel(panel);
    if (!platform && !showHelp) return false;
    engine::Rect button = layoutPanel(w, h).button;
    if (button.Contains(p.x, p.y)) {
        if (platform) panel.close();
        else showHelp = false;
    }
    return true;
}

}  // namespace frontend
