/*
 * Builds the mesh of a trailer from its model, and the small meshes of its lamps when lit.
 * TrailerBodyLook picks a body by the trailer's shape and, for several shapes, a variant by a word
 * in its name; each branch also calls runningGear for what hangs below the deck. Positions are in
 * the trailer's frame, z forward with the rear end at -length / 2, and Parts takes the origin off
 * them. TrailerLampLook takes no origin, but shares lampY with runningGear so that lit lamps line
 * up with the unlit lenses.
 */
#include "apps/contentgen/trailer_look.h"

#include <cmath>

namespace contentgen {

namespace {

constexpr double Width = 2.5;
// The axles' height in the trailer's frame, whose zero is well above the ground. The mudguards are
// placed from it; the body mesh itself has no wheels.
constexpr double AxleY = -1.22;

V3 minus(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// A case-sensitive search anywhere in the name, so renaming a trailer can change the body or load
// it gets.
bool named(const TrailerModel& t, const char* part) { return t.name.find(part) != std::string::npos; }

// The rear lamps hang under the deck's back edge, on the under-run bar's bracket.
double lampY(double deckY) { return deckY - 0.42; }

// Holds the builder by reference, so the helpers can be const and still draw into it. Each sets
// the material before its shape and leaves it set, so a shape added straight to m afterwards needs
// its own paint call.
struct Parts {
    MeshBuilder& m;
    V3 origin;
    V3 at(V3 p) const { return minus(p, origin); }
    void box(const std::string& material, V3 c, V3 size, double bevel = 0) const { m.paint(material).box(at(c), size, bevel); }
    void cylinder(const std::string& material, V3 c, Axis axis, double r, double length, int segments = 14) const {
        m.paint(material).cylinder(at(c), axis, r, length, segments);
    }
};

// Frame rails, landing legs, mudguards, side guards, the under-run bar and the lamp lenses.
void runningGear(const Parts& p, const TrailerModel& t, double deckY, bool skeletal) {
    // `under` is the middle height of the frame rails, which reach from deckY - 0.46 to deckY -
    // 0.14.
    const double half = t.length / 2, under = deckY - 0.3;
    for (double s : {-1.0, 1.0}) p.box("Vehicles/Dark", {s * 0.5, under, 0}, {0.16, 0.32, t.length - 0.4});
    if (skeletal) {
        for (double z = -half + 0.5; z < half; z += 2.4) p.box("Vehicles/Dark", {0, under + 0.05, z}, {Width - 0.1, 0.2, 0.18});
    } else {
        p.box("Vehicles/Dark", {0, deckY - 0.12, 0}, {Width - 0.04, 0.18, t.length});
    }
    const double legZ = half - 3.4;
    for (double s : {-1.0, 1.0}) {
        // The legs run from the rails' middle down to y = -1.55 whatever the deck's height, so a
        // lower deck shortens them.
        p.box("Vehicles/Dark", {s * 0.8, (under - 1.55) / 2, legZ}, {0.14, under + 1.55, 0.14});
        p.box("Vehicles/Dark", {s * 0.8, -1.62, legZ}, {0.3, 0.06, 0.3});
        // Mudguards over the three axles, and the side guard between legs and wheels.
        p.box("Vehicles/Dark", {s * 1.0, AxleY + 0.6, -half + 2.3}, {0.62, 0.05, 4.0});
        // Fills the space from 0.4 m behind the legs to 0.1 m ahead of the mudguards, a length of
        // t.length - 8.2, so the trailer must be longer than that. At 13.6 m it runs from z = -2.4
        // to 3.0.
        p.box("Vehicles/Aluminium", {s * 1.2, under - 0.25, (legZ - 0.4 + (-half + 4.4)) / 2}, {0.04, 0.12, legZ - 0.4 - (-half + 4.4)});
    }
    p.box("Vehicles/Dark", {0, lampY(deckY) + 0.02, -half + 0.2}, {Width - 0.3, 0.12, 0.12});
    for (double s : {-1.0, 1.0}) p.box("Vehicles/Dark", {s * 0.7, (under + lampY(deckY)) / 2, -half + 0.25}, {0.1, under - lampY(deckY) + 0.2, 0.1});
    // Lenses while the lamps are off.
    for (double s : {-1.0, 1.0}) {
        // The lenses' rear faces are at -half + 0.095, where the lit lamps of TrailerLampLook
        // begin; move one in z and the other must follow.
        p.box("Vehicles/TailLens", {s * 0.9, lampY(deckY), -half + 0.12}, {0.34, 0.14, 0.05});
        p.box("Vehicles/IndicatorLens", {s * 1.17, lampY(deckY), -half + 0.12}, {0.14, 0.14, 0.05});
    }
}

void ribbedBox(const Parts& p, const std::string& paint, double deckY, double height, double length, double ribEvery,
               const std::string& rib) {
    const double half = length / 2;
    p.box(paint, {0, deckY + height / 2, 0}, {Width, height, length}, 0.06);
    // Ribs start half a spacing from the rear and are centred 0.015 out from the wall because they
    // are 0.03 thick. A 13.6 m body with one every 0.65 gets 21 on each side.
    for (double z = -half + ribEvery / 2; z < half; z += ribEvery)
        for (double s : {-1.0, 1.0}) p.box(rib, {s * (Width / 2 + 0.015), deckY + height / 2, z}, {0.03, height - 0.12, 0.06});
}

void rearDoors(const Parts& p, double deckY, double height, double length) {
    const double back = -length / 2 - 0.02;
    p.box("Vehicles/Dark", {0, deckY + height / 2, back}, {0.04, height - 0.1, 0.03});
    for (double x : {-0.6, -0.25, 0.25, 0.6}) p.box("Vehicles/Chrome", {x, deckY + height / 2, back - 0.02}, {0.04, height - 0.3, 0.04});
}

void logs(const Parts& p, const TrailerModel& t, double deckY) {
    const double r = 0.28, length = t.length * 0.45;
    for (double z : {-t.length * 0.24, t.length * 0.24})
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 4 - row; ++i) {
                // Each row has one log fewer and is centred, which shifts it half a log sideways
                // over the gaps below: the bottom row is at -0.84, -0.28, 0.28 and 0.84, the next
                // at -0.56, 0 and 0.56. Round logs just touching would rise by about 1.73 r a row,
                // so 1.7 r leaves no gaps.
                const double x = (i - (3 - row) / 2.0) * 2 * r;
                p.cylinder("Vehicles/Log", {x, deckY + r + row * r * 1.7, z}, Axis::Z, r, length, 10);
            }
    // The outermost logs reach 1.12 from the middle and the stakes' inner faces are at 1.13, so
    // thicker logs or longer rows would run into them.
    for (double z = -t.length / 2 + 0.6; z < t.length / 2; z += 2.2)
        for (double s : {-1.0, 1.0}) p.box("Vehicles/Dark", {s * 1.18, deckY + 0.9, z}, {0.1, 1.8, 0.1});
}

void car(const Parts& p, V3 at, const std::string& paint) {
    p.box(paint, {at.x, at.y + 0.4, at.z}, {1.75, 0.55, 4.1}, 0.12);
    p.box(paint, {at.x, at.y + 0.88, at.z - 0.2}, {1.55, 0.45, 2.2}, 0.12);
    // Slightly wider than the cabin but 0.2 m shorter, so the glass shows at the sides and stays
    // hidden at the front and back.
    p.box("Vehicles/Window", {at.x, at.y + 0.9, at.z - 0.2}, {1.58, 0.3, 2.0});
    for (double sx : {-0.8, 0.8})
        for (double sz : {-1.3, 1.3}) p.cylinder("Vehicles/Tyre", {at.x + sx, at.y + 0.15, at.z + sz}, Axis::X, 0.3, 0.2, 10);
}

void excavator(const Parts& p, double deckY) {
    p.box("Vehicles/Dark", {-0.8, deckY + 0.35, -1.5}, {0.6, 0.7, 4.0}, 0.1);
    p.box("Vehicles/Dark", {0.8, deckY + 0.35, -1.5}, {0.6, 0.7, 4.0}, 0.1);
    p.box("Vehicles/Machine", {0, deckY + 1.2, -1.5}, {2.4, 1.0, 3.0}, 0.1);
    p.box("Vehicles/Machine", {-0.6, deckY + 2.2, -0.6}, {1.0, 1.2, 1.1}, 0.06);
    p.box("Vehicles/Window", {-0.6, deckY + 2.3, -0.04}, {0.9, 0.8, 0.03});
    // Boom and arm are (z, y) profiles measured from a pivot at the front of the machine's body,
    // to the right of its cab. Both contain the point (3.4, 1.6), where they join; the arm comes
    // down to 0.9 m over the deck.
    p.m.paint("Vehicles/Machine").extrudeX(p.at({0.5, deckY + 1.6, 0}), {{0, 0}, {0.5, 0}, {3.4, 1.6}, {3.0, 1.9}}, 0.45);
    p.m.paint("Vehicles/Machine").extrudeX(p.at({0.5, deckY + 1.6, 0}), {{2.9, 1.9}, {3.4, 1.6}, {4.2, -0.6}, {3.8, -0.7}}, 0.35);
}

void transformer(const Parts& p, double deckY) {
    p.box("Vehicles/Machine", {0, deckY + 1.1, -0.5}, {2.3, 2.2, 4.5}, 0.08);
    for (double z = -2.4; z <= 1.4; z += 0.5)
        for (double s : {-1.0, 1.0}) p.box("Vehicles/Dark", {s * 1.17, deckY + 1.1, z}, {0.06, 1.9, 0.12});
    for (double x : {-0.6, 0.0, 0.6}) {
        // The profile's pairs are height and radius, from the top of the tank at deckY + 2.2 up to
        // a tip closed by radius 0.
        p.m.paint("Vehicles/Insulator").lathe(p.at({x, deckY + 2.2, 0.5}), Axis::Y,
                                              {{0, 0.16}, {0.2, 0.22}, {0.35, 0.12}, {0.5, 0.2}, {0.7, 0.1}, {0.9, 0.14}, {1.0, 0}}, 10);
    }
    for (double z : {-2.2, 1.2}) p.box("Vehicles/Chrome", {0, deckY + 1.1, z}, {2.36, 0.05, 0.05});
}

}  // namespace

MeshBuilder TrailerBodyLook(const TrailerModel& t, V3 origin, double deckY) {
    MeshBuilder m;
    const Parts p{m, origin};
    const std::string paint = "Trailers/" + t.name;
    const double half = t.length / 2;
    m.paint(paint);  // the trailer's own colour comes first: the quality setting re-shades it
    if (t.shape == "box") {
        const bool container = named(t, "Container"), reefer = named(t, "Refrigerated");
        const double bottom = deckY - 0.15;  // the body's collider starts there
        if (container) {
            ribbedBox(p, paint, bottom + 0.05, t.height, t.length - 0.3, 0.3, paint);
            // The eight corner blocks are flush with the ribbed body's ends, top and bottom. It
            // starts at bottom + 0.05 and is 0.3 m shorter than the trailer, so a change to those
            // offsets belongs here too.
            for (double sx : {-1.0, 1.0})
                for (double sz : {-1.0, 1.0})
                    for (double y : {bottom + 0.15, bottom + t.height - 0.05})
                        p.box("Vehicles/Dark", {sx * 1.17, y, sz * (half - 0.25)}, {0.2, 0.2, 0.2});
        } else if (reefer) {
            p.box(paint, {0, bottom + t.height / 2, 0}, {Width, t.height, t.length}, 0.1);
            // This unit stands wholly ahead of the front wall, half a metre beyond t.length / 2.
            p.box("Vehicles/Dark", {0, bottom + t.height - 0.75, half + 0.25}, {1.9, 1.2, 0.5}, 0.06);
            for (int i = 0; i < 5; ++i) p.box("Vehicles/Aluminium", {0, bottom + t.height - 1.2 + i * 0.2, half + 0.51}, {1.7, 0.06, 0.03});
            p.box("Vehicles/Aluminium", {0, bottom + 0.1, 0}, {Width + 0.02, 0.12, t.length + 0.02});
        } else {
            ribbedBox(p, paint, bottom, t.height, t.length, 0.65, "Vehicles/Strap");
            p.box("Vehicles/Aluminium", {0, bottom + t.height - 0.08, 0}, {Width + 0.04, 0.16, t.length + 0.02});
            p.box("Vehicles/Aluminium", {0, bottom + 0.08, 0}, {Width + 0.04, 0.16, t.length + 0.02});
        }
        rearDoors(p, bottom, t.height, t.length);
        runningGear(p, t, deckY, container);
    } else if (t.shape == "tank") {
        const double r = t.height / 2, y = deckY + r + 0.1;
        if (named(t, "Cement")) {
            // Pairs are z and radius, closed at both ends by radius 0. Narrowing to 0.8 r around
            // the middle makes two bellies. The points stay in order along z only while half is
            // over 2.4.
            m.paint(paint).lathe(p.at({0, y, 0}), Axis::Z,
                                 {{-half + 0.4, 0}, {-half + 0.45, r * 0.6}, {-half + 1.4, r}, {-1.0, r}, {-0.2, r * 0.8},
                                  {0.2, r * 0.8}, {1.0, r}, {half - 1.4, r}, {half - 0.45, r * 0.6}, {half - 0.4, 0}},
                                 18);
            for (double z : {-half / 2, half / 2}) p.cylinder("Vehicles/Dark", {0, deckY + 0.05, z}, Axis::Y, 0.25, 0.3, 10);
        } else {
            m.paint(paint).lathe(p.at({0, y, 0}), Axis::Z,
                                 {{-half + 0.2, 0}, {-half + 0.3, r * 0.7}, {-half + 0.7, r}, {half - 0.7, r}, {half - 0.3, r * 0.7},
                                  {half - 0.2, 0}},
                                 20);
            for (double z = -half + 2; z < half - 1; z += 2.5) p.box("Vehicles/Chrome", {0, y, z}, {2 * r + 0.06, 2 * r * 0.9, 0.06});
        }
        p.box("Vehicles/Aluminium", {0, y + r + 0.05, 0}, {0.5, 0.06, t.length - 2});
        for (double z = -half + 0.4; z <= half - 0.4; z += t.length - 0.8)
            for (double s : {-1.0, 1.0}) p.box("Vehicles/Aluminium", {s * 0.3, y + r + 0.5, z}, {0.04, 0.9, 0.04});
        p.box("Vehicles/Dark", {1.0, deckY + 0.25, -half / 3}, {0.5, 0.5, 1.6});
        runningGear(p, t, deckY, false);
    } else if (t.shape == "flat") {
        if (named(t, "Wood")) {
            logs(p, t, deckY);
        } else {
            // Crates and a tarpaulined load, strapped down.
            for (int i = 0; i < 3; ++i) p.box("Vehicles/Crate", {0, deckY + 0.55, half - 1.6 - i * 2.3}, {2.2, 1.1, 2.0}, 0.03);
            // Crates are laid from the front and this load from the rear. The last crate ends at
            // half - 7.2 and this one at -half + 5.25, so they stay apart on trailers longer than
            // 12.45 m.
            p.box(paint, {0, deckY + 0.7, -half + 3.0}, {2.3, 1.4, 4.5}, 0.2);
            for (double z = -half + 1; z < half - 1; z += 1.6) p.box("Vehicles/Strap", {0, deckY + 0.02, z}, {2.52, 0.04, 0.06});
        }
        p.box("Vehicles/Deck", {0, deckY - 0.01, 0}, {Width, 0.04, t.length});
        runningGear(p, t, deckY, false);
    } else if (t.shape == "open") {
        const bool tipper = named(t, "Tipper");
        if (tipper) {
            m.paint(paint).extrudeX(p.at({0, deckY + 0.05, 0}),
                                    {{-half + 0.4, 0}, {half - 0.7, 0}, {half - 0.3, t.height}, {-half + 0.1, t.height}}, Width);
            for (double z = -half + 1; z < half - 1; z += 1.2)
                for (double s : {-1.0, 1.0}) p.box(paint, {s * (Width / 2 + 0.04), deckY + t.height / 2, z}, {0.08, t.height - 0.1, 0.1});
        } else {
            ribbedBox(p, paint, deckY, t.height, t.length, 1.1, paint);
        }
        p.box("Vehicles/Gravel", {0, deckY + t.height - 0.12, 0}, {Width - 0.1, 0.02, t.length - 0.7});
        rearDoors(p, deckY, t.height * 0.9, t.length);
        runningGear(p, t, deckY, false);
    } else if (t.shape == "cars") {
        // The cars below are about 1.1 m high and this deck is 0.12 thick, so t.height must be
        // over about 2.12 for their roofs to clear it.
        const double upper = deckY + t.height * 0.55;
        p.box(paint, {0, upper, 0}, {Width, 0.12, t.length});
        for (double z = -half + 0.3; z < half; z += 2.4)
            for (double s : {-1.0, 1.0}) p.box(paint, {s * 1.18, (deckY + upper + 1.2) / 2, z}, {0.1, upper + 1.2 - deckY, 0.1});
        for (double s : {-1.0, 1.0}) p.box(paint, {s * 1.18, upper + 1.1, 0}, {0.08, 0.08, t.length});
        const char* colours[] = {"Vehicles/CarBody", "Vehicles/CarRed", "Vehicles/CarWhite"};
        // With cars 4.1 m long set 4.4 m apart, the three reach from half - 0.45 back to half -
        // 13.35, so the deck must be at least 13.35 m long to hold them.
        for (int i = 0; i < 3; ++i) car(p, {0, upper + 0.06, half - 2.5 - i * 4.4}, colours[i]);
        for (int i = 0; i < 2; ++i) car(p, {0, deckY, -half + 2.7 + i * 4.6}, colours[(i + 1) % 3]);
        p.box("Vehicles/Deck", {0, deckY - 0.01, 0}, {Width, 0.04, t.length});
        runningGear(p, t, deckY, false);
    } else {  // low-loaders: a raised gooseneck to the kingpin, a well deck, a heavy load
        // The neck keeps a fixed height, -0.55 to -0.15, while the step and the well deck follow
        // deckY. With deckY at -0.6, for example, the step rises from -0.75 to -0.3 and meets the
        // neck's rear end.
        p.box(paint, {0, -0.35, half - 1.8}, {Width, 0.4, 3.6}, 0.05);
        p.m.paint(paint).extrudeX(p.at({0, deckY - 0.15, 0}), {{half - 4.2, 0}, {half - 3.6, 0}, {half - 3.6, 0.45}, {half - 4.0, 0.45}}, Width);
        p.box(paint, {0, deckY - 0.15, -0.6}, {Width, 0.3, t.length - 3.6});
        if (named(t, "Overweight")) transformer(p, deckY);
        else excavator(p, deckY);
        runningGear(p, t, deckY, false);
    }
    return m;
}

MeshBuilder TrailerLampLook(const TrailerModel& t, const std::string& lamp, double deckY) {
    MeshBuilder m;
    const double z = -t.length / 2 + 0.085, y = lampY(deckY);
    if (lamp == "Brake") {
        m.paint("Vehicles/BrakeLight");
        for (double s : {-1.0, 1.0}) m.box({s * 0.85, y, z}, {0.22, 0.12, 0.02});
    } else if (lamp == "Reverse") {
        m.paint("Vehicles/ReverseLight");
        for (double s : {-1.0, 1.0}) m.box({s * 0.62, y, z}, {0.1, 0.1, 0.02});
    } else {
        // Any name but the two above is drawn as an indicator, and any but IndicatorLeft as the
        // right-hand one. The second box is a repeater on the trailer's side, near the front.
        const double s = lamp == "IndicatorLeft" ? -1 : 1;
        m.paint("Vehicles/Indicator").box({s * 1.17, y, z}, {0.12, 0.12, 0.02});
        m.paint("Vehicles/Indicator").box({s * 1.26, deckY - 0.2, t.length / 2 - 2.5}, {0.02, 0.08, 0.14});
    }
    return m;
}

}  // namespace contentgen
