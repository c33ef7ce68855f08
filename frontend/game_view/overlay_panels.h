#pragma once
// The platform's own screens over the game, drawn from the packages' plain state: the
// video advert, the host's interstitial card and service pages, and the game services'
// leaderboard and achievements. Each is a panel with its Chinese title and text and one
// button that calls its Close. While one shows it takes every click, as a modal page does.
// The help overlay (F1) lists the key bindings the same way.
#include <functional>
#include <string>
#include <vector>

#include "frontend/game_view/scene_components.h"
#include "frontend/text/text_renderer.h"
#include "frontend/ui/ui_batch.h"

namespace frontend {

struct OverlayPanel {
    std::string title;
    std::vector<std::string> lines;
    std::string button = "关闭";
    std::function<void()> close;
    bool twoColumns = false;  // long lists (the key help)
};

// The topmost panel of the running game, if one shows (of the scene's overlays as gathered).
bool currentOverlayPanel(OverlayPanel& out, const SceneComponents& scene);
inline bool currentOverlayPanel(OverlayPanel& out) { return currentOverlayPanel(out, SceneComponents::Gather()); }
OverlayPanel helpPanel();

// The panel's rectangles in a window of this size.
struct PanelLayout {
    engine::Rect panel, title, body, button;
};
PanelLayout layoutPanel(int windowWidth, int windowHeight);

void drawPanel(UiBatch& batch, TextRenderer& text, const OverlayPanel& panel, int windowWidth, int windowHeight);

}  // namespace frontend
