/*
 * Turns the platform screen that is showing into one plain OverlayPanel and paints such panels
 * over the game. The texts are copied at the moment of the call, so a countdown moves on only when
 * the panel is built again. The close callback instead points at the live screen object and must
 * not be called once that object is gone. Painting takes its rectangles from layoutPanel, so other
 * users of that function see the same geometry.
 */
#include "frontend/game_view/overlay_panels.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/input/key_bindings.h"
#include "frontend/game_view/key_names.h"
#include "packages/ads/video_overlay.h"
#include "packages/gameservices/game_services.h"
#include "packages/hostbridge/interstitial_card.h"
#include "packages/hostbridge/service_page.h"

namespace frontend {

namespace {

// Looked up, never made: drawing must not create the overlay objects.
template <class T>
T* shown(T* t) {
    return t && t->visible() ? t : nullptr;
}

// Rounds up, so 4.2 reads as 5 and 0 appears only when no time is left; a negative rest counts as
// 0.
std::string seconds(float s) { return fmt::format("{} 秒", int(std::ceil(std::max(0.0f, s)))); }

}  // namespace

// The order of the tests is the priority: the first visible screen wins and the rest wait. A hit
// replaces the whole of out, including twoColumns, so nothing of an earlier panel survives; on
// false, out is left untouched.
bool currentOverlayPanel(OverlayPanel& out, const SceneComponents& scene) {
    if (auto* video = shown(scene.video)) {
        out = {video->title(), {video->body()}, video->closeCaption(), [video] { video->Close(); }};
        if (!video->watched()) out.lines.push_back("剩余 " + seconds(video->remainingSeconds()));
        return true;
    }
    if (auto* card = shown(scene.card)) {
        // The empty entry becomes a blank line between text and countdown when drawPanel joins the
        // lines.
        out = {card->title(), {card->body(), "", "广告 · " + seconds(card->remainingSeconds()) + "后自动关闭"}, "关闭",
               [card] { card->Close(); }};
        return true;
    }
    if (auto* page = shown(scene.page)) {
        out = {page->title(), {page->body()}, "关闭", [page] { page->Close(); }};
        return true;
    }
    auto& services = gameservices::GameServices::Instance();
    if (auto& board = services.leaderboardScreen(); board.visible()) {
        out = {board.title(), {board.body()}, "关闭", [&board] { board.Close(); }};
        for (const auto& section : board.sections()) {
            out.lines.push_back("<color=#FFD36Bff>" + section.title + "</color>");
            // Both colour tags hang on the same isPlayer test, which keeps them paired.
            for (const auto& row : section.rows)
                out.lines.push_back(fmt::format("{}{}. {}  {}{}", row.isPlayer ? "<color=#7FE07Fff>" : "", row.rank,
                                                row.name, row.value, row.isPlayer ? "</color>" : ""));
        }
        return true;
    }
    if (auto& achievements = services.achievementsScreen(); achievements.visible()) {
        out = {achievements.title(), {achievements.body()}, "关闭", [&achievements] { achievements.Close(); }};
        for (const auto& row : achievements.rows())
            out.lines.push_back(fmt::format("{} {} — {}", row.unlocked ? "✓" : "·", row.title, row.description));
        return true;
    }
    return false;
}

// The close callback is left empty here: calling it as it stands would throw, so whoever shows the
// help must handle closing itself.
OverlayPanel helpPanel() {
    OverlayPanel p{"按键说明", {}, "关闭", {}, true};
    for (const engine::KeyBinding& b : engine::kKeyBindings) {
        std::string keys = keyCaption(b.key);
        if (b.alternative != engine::KeyCode::None) keys += " / " + keyCaption(b.alternative);
        p.lines.push_back(fmt::format("{}    {}", keys, b.label));
    }
    p.lines.push_back("F3    帧时间    F11 / Alt+Enter    全屏");
    p.lines.push_back("鼠标即手指：点按钮、拖方向盘");
    return p;
}

// Sizes scale with the window height, 720 being the unscaled case. At 1280x720 the panel is 760
// wide and 619.2 high at (260, 50.4); the title ends at 118.4, the button starts at 589.6, and the
// body fills 130.4 to 577.6, 12 from each. In a narrow window the 90% limit sets the width
// instead.
PanelLayout layoutPanel(int w, int h) {
    float s = float(h) / 720.0f;
    float pw = std::min(float(w) * 0.9f, 760 * s), ph = float(h) * 0.86f;
    engine::Rect panel{(float(w) - pw) / 2, (float(h) - ph) / 2, pw, ph};
    float pad = 24 * s;
    engine::Rect title{panel.x + pad, panel.y + pad, pw - 2 * pad, 44 * s};
    engine::Rect button{panel.x + (pw - 200 * s) / 2, panel.yMax() - pad - 56 * s, 200 * s, 56 * s};
    engine::Rect body{title.x, title.yMax() + 12 * s, title.width, button.y - title.yMax() - 24 * s};
    return {panel, title, body, button};
}

void drawPanel(UiBatch& batch, TextRenderer& text, const OverlayPanel& p, int w, int h) {
    float s = float(h) / 720.0f;
    PanelLayout l = layoutPanel(w, h);
    batch.addQuad(nullptr, {0, 0, float(w), float(h)}, {}, {0, 0, 0, 0.6f});
    batch.addQuad(nullptr, l.panel, {}, {0.13f, 0.15f, 0.19f, 0.97f});
    batch.addQuad(nullptr, l.button, {}, {0.18f, 0.49f, 0.82f, 1});
    TextStyle title{.fontSize = int(34 * s), .alignment = TextAnchor::MiddleCenter, .color = engine::Color::white()};
    text.addText(batch, p.title, title, l.title);
    TextStyle bodyStyle{.fontSize = int(22 * s), .alignment = TextAnchor::UpperLeft,
                        .color = {0.9f, 0.92f, 0.95f, 1}};
    // Divides rounding up, so the first column takes the odd line: 15 lines split into 8 and 7.
    size_t columns = p.twoColumns ? 2 : 1, perColumn = (p.lines.size() + columns - 1) / columns;
    float columnWidth = l.body.width / float(columns);
    // Lines that do not fit are cut at the body's edge instead of running over the button.
    batch.pushClip(l.body);
    for (size_t c = 0; c < columns; ++c) {
        std::string body;
        for (size_t i = c * perColumn; i < std::min(p.lines.size(), (c + 1) * perColumn); ++i)
            body += (body.empty() ? "" : "\n") + p.lines[i];
        engine::Rect column{l.body.x + float(c) * columnWidth, l.body.y, columnWidth, l.body.height};
        text.addText(batch, body, bodyStyle, column);
    }
    batch.popClip();
    TextStyle button{.fontSize = int(26 * s), .alignment = TextAnchor::MiddleCenter, .color = engine::Color::white()};
    text.addText(batch, p.button, button, l.button);
}

}  // namespace frontend
