#pragma once
#include <functional>
// Draws one frame of the running game into the window: the render-texture cameras that
// are due, the screen cameras into the reduced-size world picture (each with the world-space
// canvases on its layers), the post effects and
// scale-up, then the screen UI, the platform overlays, the help overlay and the frame
// times at full resolution.
#include <memory>
#include <unordered_map>

#include "frontend/capture/frame_timer.h"
#include "frontend/game_view/gpu_assets.h"
#include "frontend/game_view/overlay_panels.h"
#include "frontend/game_view/rain_streaks.h"
#include "frontend/game_view/scene_capture.h"
#include "frontend/game_view/screen_ui.h"
#include "frontend/game_view/world_canvases.h"
#include "frontend/render/frame_compositor.h"
#include "frontend/render/scene_renderer.h"
#include "frontend/text/text_renderer.h"
#include "frontend/ui/ui_renderer.h"

namespace frontend {

class GameView {
public:
    // Null when a GL program does not build (the log says which).
    static std::unique_ptr<GameView> Create();

    void draw(int windowWidth, int windowHeight, const FrameTimer& timer);

    // Window pixels against the engine's screen pixels (fewer at a reduced resolution).
    static ScreenMapping mapping(int windowWidth, int windowHeight);

    bool showHelp = false;
    bool showFrameTimes = false;
    std::function<std::vector<std::string>()> developerLines;  // under the frame times
    // A click in window pixels: true when a panel took it (its button closes it).
    bool clickPanel(engine::Vector2 windowPoint, int windowWidth, int windowHeight);
    // Esc, as the phone's back key: closes the topmost panel; false when none is up.
    bool closePanel();
    bool panelShowing() const { return panelShowing_; }
    const RenderStats& stats() const { return scene_->stats(); }
    int shadowMapsThisFrame() const { return scene_->shadowMapsThisFrame(); }

private:
    GameView() = default;
    // Every camera's picture; the main camera's post effects for the composite.
    PostSettings drawCameras(int windowWidth, int windowHeight, const SceneComponents& scene);
    // One camera's scene and world-space canvases into its target.
    void drawCamera(engine::Camera& camera, const std::vector<SceneObject>& objects, const SceneLighting& lighting,
                    const RenderTarget& target, float aspect, int detailHeight = 0);

    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<FrameCompositor> compositor_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<TextRenderer> text_;
    GpuAssets assets_;
    RainStreaks rain_;
    WorldCanvases worldCanvases_;
    ReplacedMaterials replaced_;
    UiBatch batch_;
    // A render texture's picture is drawn again only if something read it the frame before
    // (or it was never drawn into that target): a mirror out of view costs nothing, and
    // shows its last picture for one frame when it comes back into view.
    bool pictureUnseen(const RenderTarget& target) const;
    // The height the picture showed at last frame, for leaving out what it cannot show.
    int pictureDetail(const RenderTarget& target) const;
    SampledTextures sampled_, sampledBefore_;
    std::unordered_map<GLuint, const RenderTarget*> drawnPictures_;  // by colour texture
    bool panelShowing_ = false;
    int shadowResolution_ = 2048;
};

}  // namespace frontend
