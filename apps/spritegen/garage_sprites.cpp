#include "apps/spritegen/garage_sprites.h"

#include <string>

#include "apps/spritegen/shapes.h"

namespace spritegen {

namespace {

constexpr int ItemWidth = 96, ItemHeight = 64;
const Paint Chrome = Rgb(205, 210, 218), Dark = Rgb(50, 53, 58), Lamp = Rgb(255, 231, 160);
const Paint Cab = Rgb(96, 110, 124), Outline = Rgb(8, 10, 12, 0.85f);

void Outlined(Picture& pic, const Shape& s, Paint colour) {
    pic.paint(s, colour);
    pic.paint(Border(s, 0.8f), Outline);
}

// A cab's roof in grey with the light bar on it; the second bar is deeper.
Picture RoofBar(int item) {
    Picture pic(ItemWidth, ItemHeight);
    Outlined(pic, RoundedBox({48, 50}, 36, 14, 4), Cab);
    const float depth = item == 1 ? 5 : 7;
    Outlined(pic, RoundedBox({48, 34 - depth}, 34, depth, 2), Chrome);
    for (int k = 0; k < 4; ++k) pic.paint(Circle({24 + 16.0f * static_cast<float>(k), 34 - depth}, depth * 0.6f), Lamp);
    return pic;
}

// An upright chrome stack, wider with the item number as the models are.
Picture Stack(int item) {
    Picture pic(ItemWidth, ItemHeight);
    const float half = 5 + 2.5f * static_cast<float>(item);
    Outlined(pic, RoundedBox({48, 32}, half, 27, half * 0.6f), Chrome);
    pic.paint(Line({48 - half * 0.4f, 10}, {48 - half * 0.4f, 54}, 1.2f), Rgb(255, 255, 255, 0.7f));
    return pic;
}

// A guard under the front, taller with the item number; the second is dark.
Picture Guard(int item) {
    Picture pic(ItemWidth, ItemHeight);
    const float half = 7 + 3.0f * static_cast<float>(item);
    Outlined(pic, RoundedBox({48, 54 - half}, 42, half, 3), item == 2 ? Dark : Chrome);
    for (int k = 0; k < 5; ++k)
        pic.paint(Line({16 + 16.0f * static_cast<float>(k), 58 - 2 * half + 4}, {16 + 16.0f * static_cast<float>(k), 50}, 1.5f),
                  Rgb(0, 0, 0, 0.35f));
    return pic;
}

Picture Swatch(Paint colour) {
    Picture pic(64, 64);
    pic.paint(Circle({32, 32}, 29), Outline);
    pic.paint(Circle({32, 32}, 26), colour);
    pic.paint(Circle({24, 23}, 7), Rgb(255, 255, 255, 0.25f));
    return pic;
}

}  // namespace

std::vector<NamedPicture> GaragePictures() {
    std::vector<NamedPicture> out;
    for (int i = 1; i <= 2; ++i) out.push_back({"ItemTop" + std::to_string(i), RoofBar(i)});
    for (int i = 1; i <= 3; ++i) out.push_back({"ItemMiddle" + std::to_string(i), Stack(i)});
    for (int i = 1; i <= 3; ++i) out.push_back({"ItemBottom" + std::to_string(i), Guard(i)});
    // The tints of the paint textures under Truck/Colors; grey is the bare base colour.
    const std::pair<const char*, Paint> paints[] = {{"Grey", Rgb(154, 163, 171)}, {"Red", Rgb(198, 40, 40)},
                                                    {"Yellow", Rgb(242, 194, 24)}, {"Orange", Rgb(239, 122, 18)},
                                                    {"Green", Rgb(46, 139, 58)},   {"Blue", Rgb(31, 95, 191)}};
    for (const auto& [name, colour] : paints) out.push_back({std::string("Paint") + name, Swatch(colour)});
    return out;
}

}  // namespace spritegen
