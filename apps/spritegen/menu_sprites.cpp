/*
 * Draws side-view cards for the truck and trailer models, plus a pin, a flag and two verdict
 * marks, and returns them as one named list. MenuPictures reads both model files, passes one JSON
 * object per model to TruckSide or TrailerSide and adds the fixed pictures last. Each card turns
 * metres into pixels with its own scale and measures heights up from a ground line, so higher
 * parts have a smaller y. Later shapes cover earlier ones, so the order of the paint calls is part
 * of the picture. A missing JSON key throws, and then no list is returned.
 */
#include "apps/spritegen/menu_sprites.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "apps/spritegen/shapes.h"

namespace spritegen {

namespace {

using Json = nlohmann::json;

constexpr int CardWidth = 320, CardHeight = 150;
const Paint Tyre = Rgb(22, 22, 24), Hub = Rgb(170, 176, 184), Frame = Rgb(38, 40, 44), Glass = Rgb(120, 170, 210);
const Paint Chrome = Rgb(210, 214, 220), Outline = Rgb(8, 10, 12, 0.85f);

// Reads the pairs at offsets 1, 3 and 5 and skips the first character unchecked: "#ff8000" gives
// 255, 128, 0. If nothing is left for the third pair, substr or stoi throws.
Paint Hex(const std::string& s) {
    auto part = [&](int i) { return std::stoi(s.substr(static_cast<size_t>(1 + 2 * i), 2), nullptr, 16); };
    return Rgb(part(0), part(1), part(2));
}
// Scales the colour alone and keeps the alpha; a factor below 1 darkens.
Paint Shade(Paint p, float f) { return {p.r * f, p.g * f, p.b * f, p.a}; }

Json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return Json::parse(in);
}

// std::remove only moves the kept characters forward, so erase has to cut off the tail. Only the
// space character goes, not tabs or hyphens.
std::string bare(std::string name) {
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return name;
}

// A box from left/top to right/bottom with rounded corners, outlined.
void Block(Picture& pic, float left, float top, float right, float bottom, Paint colour, float radius = 3) {
    // RoundedBox wants a centre and half sizes, so the four edges are converted here. The border
    // straddles the edge, so the outline reaches 0.8 px beyond the box asked for.
    Shape s = RoundedBox({(left + right) / 2, (top + bottom) / 2}, (right - left) / 2, (bottom - top) / 2, radius);
    pic.paint(s, colour);
    pic.paint(Border(s, 0.8f), Outline);
}

// The centre sits one radius above the ground, so a tyre of any size just touches it.
void WheelAt(Picture& pic, float x, float ground, float radius) {
    pic.paint(Circle({x, ground - radius}, radius), Tyre);
    pic.paint(Circle({x, ground - radius}, radius * 0.45f), Hub);
}

// Side view, front to the right. Scale 30 px per metre so the models differ in size too.
Picture TruckSide(const Json& t) {
    Picture pic(CardWidth, CardHeight);
    const float s = 30, ground = CardHeight - 8.0f;
    const float length = t.at("length").get<float>() * s, cabH = t.at("cabHeight").get<float>() * s,
                cabL = t.at("cabLength").get<float>() * s;
    // Centres the model on the card: a 6 m truck is 180 px long, so right is 250 and left is 70.
    const float right = (CardWidth + length) / 2, left = right - length, wheelR = 0.52f * s;
    const Paint paint = Hex(t.at("color"));
    const std::string cab = t.at("cab");
    // Frame and fifth wheel.
    Block(pic, left, ground - 1.25f * s, right - 0.2f * s, ground - 0.8f * s, Frame, 2);
    Block(pic, left + 0.5f * s, ground - 1.45f * s, left + 1.7f * s, ground - 1.25f * s, Rgb(60, 60, 62), 2);
    // Cab over the front axle.
    const float cabTop = ground - 1.2f * s - cabH, cabLeft = right - cabL;
    // With the ground at 142, a 3 m cab has its top at 142 - 36 - 90 = 16. Its bottom edge, 0.9 m
    // up, lies below the frame's top at 1.25 m, so no gap shows between them.
    Block(pic, cabLeft, cabTop, right, ground - 0.9f * s, paint, 6);
    // Any other cab value keeps the flat roof. "sloped" adds a wedge that is 15 px high at the
    // back and runs out towards the front; "long" adds a block that laps 2 px into the cab to
    // close the seam.
    if (cab == "sloped")
        pic.paint(Polygon({{cabLeft + 0.1f * cabL, cabTop}, {right - 0.25f * cabL, cabTop}, {cabLeft + 0.1f * cabL, cabTop - 0.5f * s}}),
                  Shade(paint, 0.85f));
    else if (cab == "long")
        Block(pic, cabLeft + 0.08f * cabL, cabTop - 0.6f * s, right - 0.1f * cabL, cabTop + 2, Shade(paint, 0.9f), 5);
    // Windscreen, door window, grille stripe and bumper.
    pic.paint(Polygon({{right - 0.16f * cabL, cabTop + 0.12f * cabH}, {right - 0.02f * cabL, cabTop + 0.12f * cabH},
                       {right - 0.02f * cabL, cabTop + 0.45f * cabH}, {right - 0.16f * cabL, cabTop + 0.45f * cabH}}),
              Glass);
    Block(pic, cabLeft + 0.35f * cabL, cabTop + 0.12f * cabH, right - 0.25f * cabL, cabTop + 0.42f * cabH, Glass, 3);
    Block(pic, cabLeft + 0.05f * cabL, cabTop + 0.62f * cabH, right - 0.05f * cabL, cabTop + 0.68f * cabH, Chrome, 1);
    Block(pic, right - 0.2f * s, ground - 1.2f * s, right + 0.05f * s, ground - 0.75f * s, Rgb(50, 52, 56), 2);
    // Axles: steer at the front, one or two driven at the back.
    WheelAt(pic, right - 1.0f * s, ground, wheelR);
    const float rear = left + 1.2f * s;
    WheelAt(pic, rear, ground, wheelR);
    // The extra wheel stands 39 px ahead of the rear one; tyres are 31.2 px across, so about 8 px
    // stay clear. Any count other than 3 draws a single rear wheel.
    if (t.at("axles").get<int>() == 3) WheelAt(pic, rear + 1.3f * s, ground, wheelR);
    return pic;
}

// Side view, kingpin to the right; 18 px per metre so a 16 m trailer fits the card.
Picture TrailerSide(const Json& t) {
    Picture pic(CardWidth, CardHeight);
    const float s = 18, ground = CardHeight - 10.0f;
    const std::string shape = t.at("shape"), name = t.at("name");
    const float length = t.at("length").get<float>() * s, height = t.at("height").get<float>() * s;
    const float right = (CardWidth + length) / 2, left = right - length, wheelR = 0.5f * s;
    const Paint paint = Hex(t.at("color"));
    const bool low = shape == "low";
    // The ground is at 140, so the deck comes to 123.8 for a low loader and 116.6 for the rest.
    // Bodies and loads below are measured up from it.
    const float deck = ground - (low ? 0.9f : 1.3f) * s;  // top of the chassis
    // The deck: a low loader steps up over the kingpin (its gooseneck).
    Block(pic, left, deck, right, deck + 0.35f * s, Frame, 2);
    if (low) Block(pic, right - 2.6f * s, deck - 0.7f * s, right, deck + 0.2f * s, Frame, 2);
    // Landing legs behind the kingpin.
    Block(pic, right - 3.2f * s, deck + 0.3f * s, right - 2.95f * s, ground - 0.1f * s, Rgb(70, 70, 74), 1);

    // On a low loader the load ends 0.1 m behind the raised front, which begins 2.6 m from the
    // right end.
    const float bodyRight = low ? right - 2.7f * s : right;
    // The shape picks the body and the name refines it, compared with its blanks still in. An
    // unlisted shape gets no body, just the deck, legs and wheels.
    if (shape == "box") {
        Block(pic, left, deck - height, right, deck, paint, 4);
        // Curtain pleats or the fridge unit at the front.
        if (name.starts_with("Curtain"))
            for (float x = left + 0.8f * s; x < right - 0.4f * s; x += 0.9f * s)
                pic.paint(Line({x, deck - height + 4}, {x, deck - 3}, 0.6f), Shade(paint, 0.8f));
        else if (name.starts_with("Refrigerated"))
            Block(pic, right - 0.5f * s, deck - height * 0.8f, right + 0.15f * s, deck - height * 0.25f, Rgb(90, 96, 104), 3);
        else  // a container: ribbed steel
            for (float x = left + 0.4f * s; x < right - 0.2f * s; x += 0.5f * s)
                pic.paint(Line({x, deck - height + 3}, {x, deck - 3}, 0.8f), Shade(paint, 0.75f));
    } else if (shape == "tank") {
        const float r = height / 2;
        if (name.starts_with("Cement")) {
            // Hoppers under a shorter barrel.
            for (int i = 0; i < 3; ++i) {
                // The hopper centres fall at 20, 50 and 80 percent of the length.
                const float cx = left + length * (0.2f + 0.3f * static_cast<float>(i));
                pic.paint(Polygon({{cx - 1.6f * s, deck - r}, {cx + 1.6f * s, deck - r}, {cx + 0.4f * s, deck}, {cx - 0.4f * s, deck}}),
                          Shade(paint, 0.85f));
            }
            // Painted after the hoppers, with its bottom edge on their top edge, so its outline
            // closes the joint.
            Block(pic, left + 0.3f * s, deck - height - 0.2f * s, right - 0.3f * s, deck - r, paint, r * 0.5f);
        } else {
            // The corner radius equals half the barrel's height, which makes both ends half
            // circles.
            Block(pic, left + 0.2f * s, deck - height, right - 0.2f * s, deck, paint, r);
            pic.paint(Line({left + 1.0f * s, deck - r}, {right - 1.0f * s, deck - r}, 1.2f), Chrome);
        }
    } else if (shape == "flat" || shape == "low") {
        const float top = deck - (height - 0.3f * s);
        // These names must match whole; others fall through to the strapped block. Log rows lie
        // 1.1 m apart, twice the 0.55 m radius, so they touch, and the middle row is shifted by
        // 0.6 m.
        if (name == "Woods") {
            // Logs stacked between stakes, their cut ends towards us.
            for (int row = 0; row < 3; ++row)
                for (float x = left + 0.9f * s; x < right - 0.9f * s; x += 1.3f * s)
                    pic.paint(Circle({x + (row % 2) * 0.6f * s, deck - 0.6f * s - row * 1.1f * s}, 0.55f * s), Rgb(150, 105, 60));
            // The stakes come after the logs so that they stand in front of them.
            for (float x = left + 0.3f * s; x < right; x += 3.2f * s) Block(pic, x, top, x + 0.2f * s, deck, Frame, 1);
        } else if (name == "FlatBed") {
            // Both crates have fixed places counted from the rear and reach 8 m, so they do not
            // stretch with the trailer.
            Block(pic, left + 1.0f * s, deck - 1.1f * s, left + 4.0f * s, deck, Rgb(176, 134, 80), 2);
            Block(pic, left + 5.0f * s, deck - 0.8f * s, left + 8.0f * s, deck, Rgb(176, 134, 80), 2);
        } else if (name == "Gooseneck") {
            // An excavator's tracks and cab.
            Block(pic, left + 1.0f * s, deck - 1.0f * s, bodyRight - 1.5f * s, deck, Rgb(40, 40, 42), 6);
            Block(pic, left + 2.5f * s, deck - 3.0f * s, left + 6.0f * s, deck - 1.0f * s, paint, 4);
            // The arm rises from the cab's front edge, 2.6 m above the deck, to 3.8 m; 0.35 m is
            // half its thickness.
            pic.paint(Line({left + 6.0f * s, deck - 2.6f * s}, {bodyRight - 1.0f * s, deck - 3.8f * s}, 0.35f * s), paint);
        } else {
            // One heavy block: a transformer, strapped down.
            Block(pic, left + 1.5f * s, deck - 2.6f * s, bodyRight - 1.2f * s, deck, Rgb(96, 110, 120), 3);
            for (float x = left + 2.5f * s; x < bodyRight - 1.5f * s; x += 2.0f * s)
                pic.paint(Line({x, deck - 2.6f * s}, {x + 0.4f * s, deck}, 1.2f), paint);
        }
    } else if (shape == "open") {
        const bool tipper = name == "Tipper";
        Block(pic, left, deck - height, right, deck, paint, 2);
        Block(pic, left + 2, deck - height + 4, right - 2, deck - height + 0.4f * s, Shade(paint, 0.7f), 1);
        if (tipper)  // the ram at the front and a heap of gravel
            pic.paint(Polygon({{left + 0.4f * s, deck - height}, {right - 0.5f * s, deck - height}, {right - 3.0f * s, deck - height - 0.8f * s},
                               {left + 3.0f * s, deck - height - 0.9f * s}}),
                      Rgb(150, 140, 125));
    } else if (shape == "cars") {
        Block(pic, left, deck - 0.15f * s, right, deck, Frame, 1);
        const float upper = deck - height * 0.55f;
        Block(pic, left, upper, right, upper + 0.25f * s, paint, 1);
        // Only cars that fit whole are drawn. On a 14 m trailer they start at 0.8, 5.1 and 9.4 m;
        // the next, at 13.7 m, would overhang, so each deck carries three.
        for (float x = left + 0.8f * s; x + 3.6f * s < right; x += 4.3f * s)
            for (float y : {deck, upper}) {
                // y is the deck the car stands on; the body starts 0.25 m above it.
                Block(pic, x, y - 1.3f * s, x + 3.6f * s, y - 0.25f * s, Rgb(143, 163, 184), 5);
                Block(pic, x + 0.9f * s, y - 1.3f * s, x + 2.6f * s, y - 0.85f * s, Glass, 3);
            }
        // The posts share the cars' 4.3 m step but start at 0.2 m, so they fall in the gaps: the
        // second spans 4.5 to 4.75 m, between cars ending at 4.4 and starting at 5.1 m. Change
        // both steps together.
        for (float x = left + 0.2f * s; x < right; x += 4.3f * s) Block(pic, x, upper, x + 0.25f * s, deck, paint, 1);
    }
    // Three axles at the back; the heaviest loader has two more.
    const int axles = name == "Overweight" ? 5 : 3;
    // Counted from the rear end, so extra axles extend forwards: three end at 4.0 m, five at 6.6
    // m. Painted last to cover the deck.
    for (int a = 0; a < axles; ++a) WheelAt(pic, left + 1.4f * s + 1.3f * s * static_cast<float>(a), ground, wheelR);
    return pic;
}

Picture Pin() {
    Picture pic(64, 64);
    // The discs go from largest to smallest, as each must leave a rim of the one before.
    pic.paint(Circle({32, 32}, 30), Rgb(10, 14, 18, 0.9f));
    pic.paint(Circle({32, 32}, 24), Grey(1));
    pic.paint(Circle({32, 32}, 11), Rgb(10, 14, 18, 0.9f));
    return pic;
}

// A map flag on its pole, the pole's foot at the bottom centre.
Picture Flag() {
    Picture pic(96, 96);
    pic.paint(Line({30, 10}, {30, 90}, 4), Rgb(20, 20, 22));
    // The cloth starts at x 33 while the pole reaches to 34, so the two overlap and no gap shows.
    pic.paint(Polygon({{33, 10}, {88, 26}, {33, 44}}), Rgb(255, 110, 40));
    pic.paint(Border(Polygon({{33, 10}, {88, 26}, {33, 44}}), 1.2f), Outline);
    pic.paint(Circle({30, 88}, 7), Rgb(255, 110, 40));
    return pic;
}

Picture Mark(bool ok) {
    Picture pic(64, 64);
    pic.paint(Circle({32, 32}, 30), ok ? Rgb(46, 170, 80) : Rgb(200, 56, 48));
    if (ok) {
        // Both strokes of the tick share the point 28, 44, where their round ends form a smooth
        // elbow.
        pic.paint(Line({18, 33}, {28, 44}, 4.5f), Grey(1));
        pic.paint(Line({28, 44}, {47, 21}, 4.5f), Grey(1));
    } else {
        pic.paint(Line({21, 21}, {43, 43}, 4.5f), Grey(1));
        pic.paint(Line({43, 21}, {21, 43}, 4.5f), Grey(1));
    }
    return pic;
}

}  // namespace

std::vector<NamedPicture> MenuPictures(const std::filesystem::path& source) {
    std::vector<NamedPicture> out;
    // Both files are read before anything is drawn, so an unreadable one fails early.
    const Json trucks = readJson(source / "trucks.json"), trailers = readJson(source / "trailers.json");
    // The prefix keeps a truck and a trailer of the same name apart. Two models of one kind whose
    // names differ only in blanks would both be listed under one name.
    for (const Json& t : trucks.at("trucks")) out.push_back({"Truck" + bare(t.at("name")), TruckSide(t)});
    for (const Json& t : trailers.at("trailers"))
        out.push_back({"Trailer" + bare(t.at("name")), TrailerSide(t)});
    out.push_back({"Pin", Pin()});
    out.push_back({"Flag", Flag()});
    out.push_back({"Ok", Mark(true)});
    out.push_back({"NotOk", Mark(false)});
    return out;
}

}  // namespace spritegen
