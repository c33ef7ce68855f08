#include "apps/spritegen/cockpit_sprites.h"

#include <utility>

#include "apps/spritegen/shapes.h"

namespace spritegen {

namespace {

const Paint Rim = Rgb(226, 231, 238);
const Paint Outline = Rgb(10, 12, 15, 0.9f);
const Paint Mark = Grey(0.93f);

// The dark face of a key, a little lighter at the top.
Fill FaceGradient(float top, float bottom) {
    return [top, bottom](Point p) {
        float t = bottom > top ? (p.y - top) / (bottom - top) : 0;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        Paint a = Rgb(44, 49, 58, 0.96f), b = Rgb(17, 19, 24, 0.96f);
        return Paint{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
    };
}

// A rounded key: light rim, dark face.
void Key(Picture& pic, float radius, float rim) {
    float w = pic.width() / 2.0f, h = pic.height() / 2.0f;
    Point c{w, h};
    pic.paint(RoundedBox(c, w - 1, h - 1, radius), Rim);
    pic.paint(RoundedBox(c, w - 1 - rim, h - 1 - rim, radius - rim), FaceGradient(rim, pic.height() - rim));
}

Picture KeyPicture(int width, int height, float radius, float rim) {
    Picture pic(width, height);
    Key(pic, radius, rim);
    return pic;
}

Picture RoundKey() {
    Picture pic(168, 168);
    Point c{84, 84};
    pic.paint(Circle(c, 83), Rim);
    pic.paint(Circle(c, 78), FaceGradient(6, 162));
    return pic;
}

// A steering key with a solid arrow; left points to -x.
Picture ArrowKey(bool left) {
    Picture pic(240, 240);
    Key(pic, 36, 6);
    auto x = [left](float v) { return left ? v : 240 - v; };
    pic.paint(Polygon({{x(62), 120}, {x(124), 70}, {x(124), 170}}), Mark);
    pic.paint(RoundedBox({x(150), 120}, 34, 20, 6), Mark);
    return pic;
}

// A pedal: a key with raised ribs across it, clear in the middle for its caption.
Picture Pedal(int width, int height, int ribs) {
    Picture pic(width, height);
    Key(pic, 30, 6);
    float top = 40, bottom = height - 40.0f, step = (bottom - top) / (ribs - 1);
    for (int i = 0; i < ribs; ++i) {
        if (i == ribs / 2) continue;
        float y = top + step * i;
        pic.paint(Line({34, y}, {width - 34.0f, y}, 5), Grey(0.62f, 0.9f));
    }
    return pic;
}

Picture SteeringWheel() {
    Picture pic(500, 500);
    Point c{250, 250};
    for (float angle : {90.0f, -90.0f, 180.0f}) {
        pic.paint(Line(OnDial(c, 60, angle), OnDial(c, 205, angle), 21), Outline);
        pic.paint(Line(OnDial(c, 60, angle), OnDial(c, 205, angle), 17), Grey(0.72f));
    }
    pic.paint(Ring(c, 218, 29), Outline);
    pic.paint(Ring(c, 218, 25), Grey(0.86f));
    // The top of the rim, so a turned wheel shows how far it is turned.
    pic.paint(ArcBand(c, 218, 25, -7, 7), Rgb(240, 128, 40));
    pic.paint(Circle(c, 72), Outline);
    pic.paint(Circle(c, 68), FaceGradient(182, 318));
    pic.paint(Ring(c, 66, 3), Grey(0.85f));
    return pic;
}

// The coloured ring a radial gauge fills; its colour comes from the image.
Picture GaugeRing() {
    Picture pic(160, 160);
    pic.paint(Ring({80, 80}, 68, 9), Grey(1));
    return pic;
}

// The dark disc under a gauge ring with the ring's empty track.
Picture GaugeTrack() {
    Picture pic(160, 160);
    Point c{80, 80};
    pic.paint(Circle(c, 79), Rgb(16, 18, 22, 0.88f));
    pic.paint(Ring(c, 78, 1.5f), Grey(0.8f));
    pic.paint(Ring(c, 68, 9), Grey(0.26f));
    return pic;
}

Picture Needle() {
    Picture pic(12, 88);
    pic.paint(Polygon({{1, 86}, {11, 86}, {7.2f, 3}, {4.8f, 3}}), Grey(1));
    return pic;
}

// Only the far end of this needle shows: it turns about a point well below the dial.
Picture FarPointer() {
    Picture pic(12, 260);
    pic.paint(Polygon({{1, 34}, {11, 34}, {8, 6}, {4, 6}}), Grey(1));
    return pic;
}

Picture Hub() {
    Picture pic(32, 32);
    pic.paint(Circle({16, 16}, 14), Grey(0.85f));
    pic.paint(Circle({16, 16}, 6), Rgb(30, 33, 38));
    return pic;
}

// The D/R selector's slot; the knob slides up for D and down for R.
Picture GearSlot() {
    Picture pic(152, 240);
    Key(pic, 24, 4);
    pic.paint(Line({76, 50}, {76, 190}, 10), Rgb(4, 5, 6));
    return pic;
}

// A dashboard turn lamp; left points to -x.
Picture Telltale(bool left) {
    Picture pic(56, 56);
    auto x = [left](float v) { return left ? v : 56 - v; };
    pic.paint(Circle({28, 28}, 27), Rgb(12, 14, 17, 0.85f));
    pic.paint(Polygon({{x(9), 28}, {x(27), 13}, {x(27), 43}}), Grey(0.9f));
    pic.paint(RoundedBox({x(36), 28}, 11, 6, 2), Grey(0.9f));
    return pic;
}

// Symbols for the keys, light on clear; left-pointing ones point to -x.
Picture TurnArrow(bool left) {
    Picture pic(64, 48);
    auto x = [left](float v) { return left ? v : 64 - v; };
    pic.paint(Polygon({{x(4), 24}, {x(28), 3}, {x(28), 45}}), Mark);
    pic.paint(RoundedBox({x(42), 24}, 18, 9, 3), Mark);
    return pic;
}

// A head lamp shining to the left.
Picture HeadlampSymbol() {
    Picture pic(96, 64);
    pic.paint(Both(Circle({58, 32}, 26), RoundedBox({76, 32}, 26, 32, 0)), Mark);
    for (float y : {12.0f, 25.0f, 38.0f, 51.0f}) pic.paint(Line({6, y}, {38, y}, 3.5f), Mark);
    return pic;
}

// The power symbol of the engine key.
Picture PowerSymbol() {
    Picture pic(64, 64);
    // The ring is open at the top, where dial angles pass 0.
    pic.paint(ArcBand({32, 34}, 23, 4.5f, 35, 180), Mark);
    pic.paint(ArcBand({32, 34}, 23, 4.5f, -180, -35), Mark);
    pic.paint(Line({32, 6}, {32, 30}, 4.5f), Mark);
    return pic;
}

// The instrument cluster, 320 x 110 on screen at twice that here. The needles of the
// dashboard turn by fixed rules: the speed needle stands at 136 - 1.6 x km/h degrees about
// the dial's centre, the revolution pointer at 100 - rpm / 70 degrees about a point low in
// the dial, and the marks below sit where those rules put each value. Counted in screen
// units from the cluster's bottom-left, Cockpit/DashBoard.json puts the speed needle on
// the dial's centre (160, 55), the revolution pointer's pivot on (140, 30) and the gear
// and speed read-outs on the insets at (72, 60) and (266, 58); move them together.
Picture Cluster() {
    constexpr float kScale = 2;
    Picture pic(640, 220);
    auto at = [&](float x, float y) { return Point{x * kScale, pic.height() - y * kScale}; };
    pic.paint(RoundedBox({320, 110}, 319, 109, 40), Rgb(190, 196, 204, 0.92f));
    pic.paint(RoundedBox({320, 110}, 315, 105, 36), [](Point p) {
        float t = p.y / 220;
        return Paint{0.105f - 0.05f * t, 0.118f - 0.055f * t, 0.14f - 0.06f * t, 0.9f};
    });

    // Speed dial, 0..170 km/h.
    const Point dial = at(160, 55);
    pic.paint(Circle(dial, 100), Rgb(8, 9, 12, 0.95f));
    pic.paint(Ring(dial, 99, 1.5f), Grey(0.4f));
    for (int kmh = 0; kmh <= 170; kmh += 10) {
        float angle = 136 - 1.6f * kmh;
        bool major = kmh % 20 == 0;
        pic.paint(Line(OnDial(dial, major ? 72 : 82, angle), OnDial(dial, 92, angle), major ? 2.6f : 1.5f),
                  major ? Mark : Grey(0.55f));
    }

    // Revolution band, 0..2400 rpm: idle, the economical range, the governor.
    const Point pivot = at(140, 30);
    auto rpmAngle = [](float rpm) { return 100 - rpm / 70; };
    struct Zone {
        float from, to;
        Paint colour;
    };
    for (const Zone& z : {Zone{0, 600, Grey(0.32f)}, Zone{600, 1600, Rgb(70, 190, 100)}, Zone{1600, 2100, Grey(0.68f)},
                          Zone{2100, 2400, Rgb(222, 70, 55)}})
        pic.paint(ArcBand(pivot, 262, 6, rpmAngle(z.to), rpmAngle(z.from)), z.colour);
    for (int rpm = 0; rpm <= 2400; rpm += 500)
        pic.paint(Line(OnDial(pivot, rpm % 1000 == 0 ? 240 : 248, rpmAngle(rpm)), OnDial(pivot, 255, rpmAngle(rpm)), 1.6f),
                  Grey(0.85f));

    // Insets for the gear and the speed read-outs.
    for (auto [centre, half] : {std::pair{at(72, 60), Point{64, 48}}, std::pair{at(266, 58), Point{96, 52}}}) {
        Shape inset = RoundedBox(centre, half.x, half.y, 14);
        pic.paint(inset, Rgb(5, 6, 8, 0.95f));
        pic.paint(Border(inset, 1.2f), Grey(0.34f));
    }
    return pic;
}

}  // namespace

std::vector<NamedPicture> CockpitPictures() {
    std::vector<NamedPicture> out;
    out.push_back({"Key", KeyPicture(168, 168, 28, 5)});
    out.push_back({"KeyWide", KeyPicture(320, 160, 28, 5)});
    out.push_back({"KeyLong", KeyPicture(384, 120, 28, 5)});
    out.push_back({"KeyRound", RoundKey()});
    out.push_back({"ArrowLeft", ArrowKey(true)});
    out.push_back({"ArrowRight", ArrowKey(false)});
    out.push_back({"PedalGas", Pedal(208, 360, 7)});
    out.push_back({"PedalBrake", Pedal(260, 280, 5)});
    out.push_back({"SteeringWheel", SteeringWheel()});
    out.push_back({"GaugeRing", GaugeRing()});
    out.push_back({"GaugeTrack", GaugeTrack()});
    out.push_back({"Needle", Needle()});
    out.push_back({"FarPointer", FarPointer()});
    out.push_back({"Hub", Hub()});
    out.push_back({"GearSlot", GearSlot()});
    out.push_back({"TelltaleLeft", Telltale(true)});
    out.push_back({"TelltaleRight", Telltale(false)});
    out.push_back({"Cluster", Cluster()});
    out.push_back({"TurnLeft", TurnArrow(true)});
    out.push_back({"TurnRight", TurnArrow(false)});
    out.push_back({"Headlamp", HeadlampSymbol()});
    out.push_back({"Power", PowerSymbol()});
    return out;
}

}  // namespace spritegen
