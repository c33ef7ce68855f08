/*
 * Builds the meshes of traffic vehicles from boxes, quads and extruded side outlines. Both
 * builders place their parts with y measured from the ground, z forward and the vehicle's middle
 * at z = 0, then take `origin` off each position, so the result fits a Chassis object standing
 * there. A car's body is drawn in its paint before glass, trim, wheels and lamps, and
 * TrafficCarTemplate relies on that order when it swaps the first material for each car's own
 * paint.
 */
#include "apps/contentgen/traffic_look.h"

#include <cmath>

#include "apps/contentgen/wheel_look.h"

namespace contentgen {

namespace {

V3 add(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 minus(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

using Outline = std::vector<std::pair<double, double>>;

// Glass on a sloping edge of the side outline, across the car's width less the pillars.
void glassOnEdge(MeshBuilder& m, std::pair<double, double> a, std::pair<double, double> b, double halfWidth, V3 origin) {
    // The pairs are (z, y). The two ends must differ, since both the normal and the inset divide
    // by l.
    const double dz = b.first - a.first, dy = b.second - a.second, l = std::hypot(dz, dy);
    // Outwards from the car: the edge's normal pointing away from the middle.
    V3 n{0, dz / l, -dy / l};
    // Which way the first normal points depends on the order of the ends, so one pointing down is
    // turned round: a saloon's windscreen has dz = -0.65, which gives n.y < 0, and the flip makes
    // it face up and forwards. An upright edge has no y part to go by, so its z is checked against
    // the side of the middle it stands on.
    if (n.y < 0 || (std::abs(n.y) < 1e-6 && n.z * (a.first + b.first) < 0)) n = {0, -n.y, -n.z};
    // Moves an end towards the other by `inset` metres, then 15 mm out along the normal so the
    // glass does not lie in the plane of the bodywork.
    auto at = [&](double x, std::pair<double, double> p, double inset) {
        const double t = inset / l;
        return minus(add({x, p.second + (b.second - a.second) * t * (p == a ? 1 : -1), p.first + (b.first - a.first) * t * (p == a ? 1 : -1)},
                         {0, n.y * 0.015, n.z * 0.015}),
                     origin);
    };
    const double w = halfWidth - 0.1;
    m.quad(at(-w, a, 0.08), at(w, a, 0.08), at(w, b, 0.08), at(-w, b, 0.08), n);
}

void wheels(MeshBuilder& m, double halfWidth, std::initializer_list<double> axles, double r, V3 origin) {
    // One wheel is built and merged at each place, its centre at height r so that it stands on the
    // ground.
    const MeshBuilder wheel = WheelLook(r, 0.24);
    for (double z : axles)
        for (double s : {-1.0, 1.0}) m.merge(wheel, minus({s * (halfWidth - 0.12), r, z}, origin));
}

}  // namespace

MeshBuilder TrafficCarLook(const TrafficModel& c, const std::string& paint, V3 origin) {
    MeshBuilder m;
    // H is the roof's height over the ground: the template puts the chassis at height / 2 + 0.3,
    // so a car 1.5 m high has its middle at 1.05 and its roof at 1.8.
    const double L = c.length, W = c.width, H = c.height + 0.3, hl = L / 2, hw = W / 2;
    Outline side;
    // Edge i runs from point i to point i + 1, so these numbers must follow when an outline gains
    // or loses a point. -1 means no rear glass, as on the van.
    int windscreen = 3, rearGlass = -1;  // edges of the outline that are glass
    if (c.kind == "Van") {
        side = {{-hl, 0.35}, {hl, 0.35}, {hl, 0.95}, {hl - 0.5, 1.15}, {hl - 1.1, H}, {-hl, H}};
    } else if (c.kind == "Hatchback") {
        side = {{-hl, 0.35}, {hl, 0.35}, {hl, 0.78}, {hl - 0.8, 0.9}, {hl - 1.45, H}, {-hl + 0.45, H}, {-hl, 0.95}};
        rearGlass = 5;
    } else if (c.trailer > 0) {
        side = {{-hl, 0.45}, {hl, 0.45}, {hl, H - 0.2}, {hl - 0.2, H}, {-hl, H}};
        windscreen = 2;
    } else {
        side = {{-hl, 0.35}, {hl, 0.35}, {hl, 0.75}, {hl - 1.0, 0.86}, {hl - 1.65, H}, {-hl + 1.1, H}, {-hl + 0.35, 0.92}, {-hl, 0.88}};
        rearGlass = 5;
    }
    m.paint(paint);
    if (c.kind == "Bus") {
        // A coach: one long body, a band of windows down each side, a deep windscreen.
        m.box(minus({0, (0.35 + H) / 2, 0}, origin), {W, H - 0.35, L}, 0.12);
        m.paint("Vehicles/Window");
        for (double s : {-1.0, 1.0}) {
            const double x = s * (hw + 0.012);
            m.quad(minus({x, 1.3, hl - 0.3}, origin), minus({x, 1.3, -hl + 0.4}, origin), minus({x, H - 0.3, -hl + 0.4}, origin),
                   minus({x, H - 0.3, hl - 0.3}, origin), {s, 0, 0});
        }
        m.quad(minus({-hw + 0.1, 0.9, hl + 0.012}, origin), minus({hw - 0.1, 0.9, hl + 0.012}, origin),
               minus({hw - 0.1, H - 0.2, hl + 0.012}, origin), minus({-hw + 0.1, H - 0.2, hl + 0.012}, origin), {0, 0, 1});
        m.paint("Vehicles/Dark").box(minus({0, 0.45, 0}, origin), {W + 0.02, 0.2, L - 0.2});
        wheels(m, hw, {hl - 2.4, -hl + 3.0}, 0.5, origin);
    } else if (c.trailer > 0) {
        // A rigid lorry: a cab in the paint and a box body behind it.
        m.extrudeX(minus({0, 0, 0}, origin), {{hl - 2.2, 0.6}, {hl, 0.6}, {hl, H - 0.1}, {hl - 0.15, H}, {hl - 2.2, H}}, W);
        // The load box reaches 0.1 m into the back of the cab, so no gap shows between them, and
        // rises 0.4 m above its roof.
        m.paint("Vehicles/CarWhite").box(minus({0, 1.0 + (H + 0.4 - 1.0) / 2, -0.9}, origin), {W, H + 0.4 - 1.0, L - 2.4}, 0.04);
        m.paint("Vehicles/Dark").box(minus({0, 0.55, 0}, origin), {W * 0.7, 0.25, L - 0.4});
        m.paint("Vehicles/Window").quad(minus({-hw + 0.12, H * 0.55, hl + 0.012}, origin), minus({hw - 0.12, H * 0.55, hl + 0.012}, origin),
                                        minus({hw - 0.12, H * 0.9, hl + 0.012}, origin), minus({-hw + 0.12, H * 0.9, hl + 0.012}, origin),
                                        {0, 0, 1});
        wheels(m, hw, {hl - 1.0, -hl + 1.2}, 0.48, origin);
    } else {
        m.extrudeX(minus({0, 0, 0}, origin), side, W);
        m.paint("Vehicles/Window");
        glassOnEdge(m, side[size_t(windscreen)], side[size_t(windscreen) + 1], hw, origin);
        if (rearGlass > 0) glassOnEdge(m, side[size_t(rearGlass)], side[size_t(rearGlass) + 1], hw, origin);
        // Side windows between the pillars.
        const double sillY = c.kind == "Van" ? 1.2 : 0.95, top = H - 0.07;
        // A van has side glass at the cab only. On a 4.5 m saloon the sill runs from z = 0.6 to
        // -1.25 and the top edge from 0.55 to -1.2, so the ends lean in with the pillars.
        const double front = c.kind == "Van" ? hl - 1.05 : hl - 1.6, back = c.kind == "Van" ? hl - 2.2 : -hl + 1.0;
        for (double s : {-1.0, 1.0}) {
            const double x = s * (hw + 0.012);
            m.quad(minus({x, sillY, front - 0.05}, origin), minus({x, sillY, back}, origin), minus({x, top, back + 0.05}, origin),
                   minus({x, top, front - 0.1}, origin), {s, 0, 0});
        }
        m.paint("Vehicles/Dark").box(minus({0, 0.42, hl + 0.02}, origin), {W - 0.1, 0.16, 0.06});
        m.paint("Vehicles/Dark").box(minus({0, 0.42, -hl - 0.02}, origin), {W - 0.1, 0.16, 0.06});
        wheels(m, hw, {hl - 0.8, -hl + 0.8}, 0.32, origin);
    }
    m.paint("Vehicles/LampLens");
    for (double s : {-1.0, 1.0}) m.box(minus({s * (hw - 0.25), 0.68, hl + 0.01}, origin), {0.35, 0.12, 0.04});
    m.paint("Vehicles/TailLens");
    for (double s : {-1.0, 1.0}) m.box(minus({s * (hw - 0.2), 0.8, -hl - 0.01}, origin), {0.3, 0.14, 0.04});
    return m;
}

MeshBuilder TrafficTrailerLook(double length, V3 origin) {
    MeshBuilder m;
    const double hl = length / 2;
    m.paint("Vehicles/CarWhite").box(minus({0, 2.45, 0}, origin), {2.5, 2.8, length}, 0.05);
    for (double z = -hl + 0.35; z < hl; z += 0.7)
        for (double s : {-1.0, 1.0}) m.paint("Vehicles/Strap").box(minus({s * 1.265, 2.45, z}, origin), {0.03, 2.6, 0.05});
    m.paint("Vehicles/Dark").box(minus({0, 0.85, 0}, origin), {2.3, 0.3, length - 0.4});
    // All three axles are at the rear, 1.3 m apart; the lorry carries the front.
    wheels(m, 1.25, {-hl + 1.2, -hl + 2.5, -hl + 3.8}, 0.48, origin);
    m.paint("Vehicles/TailLens");
    for (double s : {-1.0, 1.0}) m.box(minus({s * 0.9, 0.8, -hl - 0.02}, origin), {0.34, 0.14, 0.04});
    return m;
}

}  // namespace contentgen
