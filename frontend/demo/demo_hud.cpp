#include "frontend/demo/demo_hud.h"

#include <cmath>
#include <string>

namespace demo {

using engine::Color;
using engine::Rect;
using frontend::FillMethod;
using frontend::TextAnchor;
using frontend::TextStyle;

namespace {

TextStyle style(int size, TextAnchor alignment, Color color = Color::white()) {
    TextStyle s;
    s.fontSize = size;
    s.alignment = alignment;
    s.color = color;
    return s;
}

}  // namespace

void drawHud(frontend::UiBatch& batch, frontend::TextRenderer& text, int pixelWidth, int pixelHeight, float time) {
    // Laid out 720 units high, scaled with the window's height; the right-hand widgets keep
    // to the right edge whatever the window's shape.
    float k = float(pixelHeight) / 720.0f;
    float right = float(pixelWidth) / k;
    auto r = [k](float x, float y, float w, float h) { return Rect{x * k, y * k, w * k, h * k}; };
    const Color panel{0.05f, 0.08f, 0.12f, 0.72f};

    // Greeting panel, nine-sliced so its rim keeps its width.
    batch.addNineSlice(nullptr, r(40, 40, 420, 150), {}, {6 * k, 6 * k, 6 * k, 6 * k}, {}, panel);
    text.addText(batch, "欢迎 玩家", style(int(48 * k), TextAnchor::UpperLeft), r(64, 56, 380, 64));
    text.addText(batch, "<color=green>速度</color> 80 KM", style(int(34 * k), TextAnchor::UpperLeft),
                 r(64, 124, 380, 50));

    // Fuel bar filled from the left.
    batch.addQuad(nullptr, r(40, 640, 300, 26), {}, {0.1f, 0.1f, 0.1f, 0.7f});
    batch.addFilledImage(nullptr, r(43, 643, 294, 20), {}, {0.95f, 0.65f, 0.1f, 1},
                         {FillMethod::Horizontal, 0, 0.4f});
    text.addText(batch, "燃油", style(int(20 * k), TextAnchor::MiddleLeft), r(350, 640, 100, 26));

    // Route progress ring, filled clockwise from the top over a darker disc, the
    // percentage in the middle.
    float amount = 0.65f + 0.1f * std::sin(time);
    batch.addQuad(nullptr, r(right - 210, 500, 170, 170), {}, {0, 0, 0, 0.55f});
    batch.addFilledImage(nullptr, r(right - 200, 510, 150, 150), {}, {0.2f, 0.8f, 0.3f, 0.9f},
                         {FillMethod::Radial360, 2, amount, true});
    batch.addQuad(nullptr, r(right - 165, 545, 80, 80), {}, {0.05f, 0.08f, 0.12f, 1});
    text.addText(batch, std::to_string(int(std::lround(amount * 100))) + "%",
                 style(int(28 * k), TextAnchor::MiddleCenter), r(right - 165, 545, 80, 80));

    // A job list cut off by its viewport, half faded.
    batch.addQuad(nullptr, r(right - 380, 40, 340, 150), {}, panel);
    batch.pushClip(r(right - 370, 50, 320, 130));
    batch.pushOpacity(0.85f);
    const char* rows[] = {"柏林 → 慕尼黑  <color=#ffd200ff>€ 12.500</color>", "布拉格 → 维也纳  € 8.200",
                          "米兰 → 威尼斯  € 5.900", "莱比锡 → 不来梅  € 9.750"};
    float scroll = std::fmod(time * 12.0f, 40.0f);
    for (int i = 0; i < 4; ++i)
        text.addText(batch, rows[i], style(int(24 * k), TextAnchor::MiddleLeft, {0.9f, 0.95f, 1, 1}),
                     r(right - 360, 50 + float(i) * 40 - scroll, 300, 40));
    batch.popOpacity();
    batch.popClip();
}

}  // namespace demo
