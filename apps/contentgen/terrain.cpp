#include "apps/contentgen/terrain.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "apps/contentgen/mesh_builder.h"
#include "apps/contentgen/road_look.h"

namespace contentgen {

namespace {

constexpr double Pi = std::numbers::pi;
// Level stretches: off each plaza (the city's plateau and its junction), through a tunnel,
// past a station.
constexpr double PlateauLength = 300, TunnelLevel = 130, StationLevel = 100;
// Highest a road climbs over the country between two level stretches.
constexpr double HillLow = 3, HillHigh = 14;
// Roads this long or longer cross a hill through a tunnel.
constexpr double TunnelRoad = 1500;
// The land's cross-section: distance from the centre line -> share of the road's height.
// An embankment off the verge, then a long gentle fall to the country: two bands, each a
// plane a collider box follows.
constexpr std::pair<double, double> Section[] = {{VergeWidth + 6, 1}, {24, 0.5}, {LandReach, 0}};
// The drawn land sits a hair off its true height: under the verges at its inner edge, above
// the level country's plane further out, so the surfaces never fight for the same depth.
constexpr double DrawnRows[] = {8, 24, LandReach};
constexpr double DrawnLift[] = {-0.01, 0.0, -0.04};
// Land pieces: so many stretches of the line each, the unit ground detail switches.
constexpr int PieceStretches = 8;
// Rails where the road is this high over the country.
constexpr double RailHeight = 4.5;
constexpr double RailLength = 40;

V3 add(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 mul(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
V3 mid(V3 a, V3 b) { return mul(add(a, b), 0.5); }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double len(V3 a) { return std::sqrt(dot(a, a)); }
V3 unit(V3 a) {
    const double l = len(a);
    return l > 0 ? mul(a, 1 / l) : V3{0, 1, 0};
}

double smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Centimetres are plenty for land, and keep the map file small.
double cm(double v) {
    const double r = std::round(v * 100.0) / 100.0;
    return r == 0 ? 0.0 : r;
}

// The heights the road passes through: (z, height) in z order, eased between with zero
// slope at each, so a climb never steepens past 1.5 x its knots' slope.
std::vector<std::pair<double, double>> knotsOf(const MapLayout& map, const Road& road) {
    const RoadCourse c = CourseOf(map, road);
    std::vector<std::pair<double, double>> level = {{c.start, c.start + PlateauLength},
                                                    {c.end - PlateauLength, c.end}};
    if (c.hasTunnel) level.push_back({c.tunnel - TunnelLevel, c.tunnel + TunnelLevel});
    level.push_back({c.station - StationLevel, c.station + StationLevel});
    std::sort(level.begin(), level.end());
    // Overlapping level stretches merge.
    std::vector<std::pair<double, double>> merged;
    for (auto l : level) {
        if (!merged.empty() && l.first <= merged.back().second) merged.back().second = std::max(merged.back().second, l.second);
        else merged.push_back(l);
    }
    std::vector<std::pair<double, double>> knots;
    const double slope = MaxGrade / 1.5;
    int section = 0;
    for (std::size_t i = 0; i < merged.size(); ++i) {
        knots.push_back({merged[i].first, 0});
        knots.push_back({merged[i].second, 0});
        if (i + 1 == merged.size()) break;
        const double a = merged[i].second, b = merged[i + 1].first;
        if (b - a < 150) continue;
        // Hills between: one every ~420 m, each its own height, then lowered where a climb
        // or descent to its neighbours would be steeper than the grade allows.
        const int n = std::max(1, int(std::lround((b - a) / 420)));
        std::vector<std::pair<double, double>> hills = {{a, 0}};
        for (int k = 1; k <= n; ++k)
            hills.push_back({a + (b - a) * k / (n + 1), HillLow + (HillHigh - HillLow) * hashed(road.name(), 40 + section * 10 + k)});
        hills.push_back({b, 0});
        for (std::size_t k = 1; k < hills.size(); ++k)
            hills[k].second = std::min(hills[k].second, hills[k - 1].second + slope * (hills[k].first - hills[k - 1].first));
        for (std::size_t k = hills.size() - 1; k-- > 0;)
            hills[k].second = std::min(hills[k].second, hills[k + 1].second + slope * (hills[k + 1].first - hills[k].first));
        for (std::size_t k = 1; k + 1 < hills.size(); ++k) knots.push_back(hills[k]);
        ++section;
    }
    std::sort(knots.begin(), knots.end());
    return knots;
}

// A box whose top face lies on the quad a-b (one edge, across) to c-d (the far edge), thick
// downward, as an object with its collider.
Json slab(const std::string& name, V3 a, V3 b, V3 c, V3 d, double thickness, double overlap) {
    const V3 along = sub(mid(c, d), mid(a, b)), across = sub(mid(b, d), mid(a, c));
    const V3 angles = EulerOf(along, across);
    // The frame EulerOf chose: z along, y up out of the quad.
    const V3 z = unit(along);
    V3 x = unit(sub(across, mul(z, dot(across, z))));
    V3 y = cross(z, x);
    if (y.y < 0) x = mul(x, -1), y = mul(y, -1);
    const V3 centre = sub(mul(add(add(a, b), add(c, d)), 0.25), mul(y, thickness / 2));
    Json o = object(name, centre, angles);
    boxCollider(o, {std::abs(dot(across, x)) + overlap, thickness, std::abs(dot(along, z)) + overlap}, false);
    return o;
}

}  // namespace

V3 EulerOf(V3 along, V3 across) {
    const V3 z = unit(along);
    V3 x = unit(sub(across, mul(z, dot(across, z))));
    V3 y = cross(z, x);
    if (y.y < 0) x = mul(x, -1), y = mul(y, -1);
    const double deg = 180 / Pi;
    return {std::asin(std::clamp(-z.y, -1.0, 1.0)) * deg, std::atan2(z.x, z.z) * deg, std::atan2(x.y, y.y) * deg};
}

RoadCourse CourseOf(const MapLayout& map, const Road& road) {
    const City* a = map.find(road.from);
    const City* b = map.find(road.to);
    const double dx = b->x - a->x, dz = b->z - a->z, length = std::hypot(dx, dz), half = length / 2;
    // The plazas are squares on the compass: a road leaving at an angle meets the edge
    // further out than half the plaza, and reaches back under it by the corner of its
    // verge, so the asphalt closes on the paving without a gap of grass.
    const double s = std::abs(dx) / length, c = std::abs(dz) / length;
    const double toEdge = map.plaza / 2 / std::max(s, c);
    const double corner = (map.roadWidth / 2 + VergeWidth) * std::min(s, c) / std::max(s, c);
    RoadCourse course;
    course.start = -half + toEdge - corner;
    course.end = half - toEdge + corner;
    course.hasTunnel = length >= TunnelRoad;
    course.tunnel = course.start + 0.7 * (course.end - course.start);
    // The station stands by the middle point of the road's line (the line's own spacing).
    const int steps = std::max(2, int((course.end - course.start) / 40));
    course.station = course.start + (course.end - course.start) * ((steps + 1) / 2) / steps;
    return course;
}

double RoadHeight(const MapLayout& map, const Road& road, double z) {
    const auto knots = knotsOf(map, road);
    if (knots.empty() || z <= knots.front().first || z >= knots.back().first) return 0;
    for (std::size_t i = 1; i < knots.size(); ++i) {
        if (z > knots[i].first) continue;
        const auto [z0, h0] = knots[i - 1];
        const auto [z1, h1] = knots[i];
        return z1 > z0 ? h0 + (h1 - h0) * smooth((z - z0) / (z1 - z0)) : h1;
    }
    return 0;
}

double LandHeight(double h, double across) {
    const double d = std::abs(across);
    if (d <= Section[0].first) return h;
    for (std::size_t i = 1; i < std::size(Section); ++i)
        if (d <= Section[i].first) {
            const auto [d0, f0] = Section[i - 1];
            const auto [d1, f1] = Section[i];
            return h * (f0 + (f1 - f0) * (d - d0) / (d1 - d0));
        }
    return 0;
}

Json RoadLand(const MapLayout& map, const Road& road, const std::vector<V3>& line) {
    (void)map;
    Json land = object("Land");
    const int rows = int(std::size(DrawnRows));
    // Columns from the far left to the far right; the road and its verges run between the
    // two inner columns.
    std::vector<std::vector<V3>> column;
    for (int side : {-1, 1})
        for (int r = 0; r < rows; ++r) {
            const int k = side < 0 ? rows - 1 - r : r;
            std::vector<V3> c = OffsetLine(line, side * DrawnRows[k]);
            for (std::size_t i = 0; i < c.size(); ++i) c[i].y = LandHeight(line[i].y, DrawnRows[k]) + DrawnLift[k];
            column.push_back(std::move(c));
        }
    const int cols = int(column.size()), n = int(line.size());
    auto at = [&](int i, int c) { return column[size_t(c)][size_t(std::clamp(i, 0, n - 1))]; };
    int piece = 0;
    for (int first = 0; first + 1 < n; first += PieceStretches) {
        const int last = std::min(first + PieceStretches, n - 1);
        Json vs = Json::array(), ns = Json::array(), uv = Json::array(), ts = Json::array();
        V3 lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
        for (int i = first; i <= last; ++i)
            for (int c = 0; c < cols; ++c) {
                const V3 p = at(i, c);
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
                // Across and along within the same side of the road.
                const bool left = c < rows;
                const int c0 = std::max(c - 1, left ? 0 : rows), c1 = std::min(c + 1, left ? rows - 1 : cols - 1);
                V3 normal = unit(cross(sub(at(i + 1, c), at(i - 1, c)), sub(at(i, c1), at(i, c0))));
                if (normal.y < 0) normal = mul(normal, -1);
                vs.push_back(Json::array({cm(p.x), cm(p.y), cm(p.z)}));
                ns.push_back(Json::array({cm(normal.x), cm(normal.y), cm(normal.z)}));
                // Region metres, twenty to a tile of the detailed meadow.
                uv.push_back(Json::array({cm(p.x / 20), cm(p.z / 20)}));
            }
        for (int i = 0; i < last - first; ++i)
            for (int c = 0; c + 1 < cols; ++c) {
                if (c == rows - 1) continue;  // the road's own strip
                const int a = i * cols + c, b = a + 1, d = a + cols, e = d + 1;
                // Clockwise seen from above, as the engine's shapes face.
                for (int t : {a, d, e, a, e, b}) ts.push_back(t);
            }
        Json p = object("Piece" + std::to_string(++piece));
        p["layer"] = GroundDetailLayer;
        addComponent(p, "MeshFilter",
                     {{"mesh", {{"Mesh", {{"vertices", std::move(vs)}, {"normals", std::move(ns)}, {"uv", std::move(uv)},
                                          {"triangles", std::move(ts)}}}}}});
        addComponent(p, "MeshRenderer", {{"materials", Json::array({"World/Grass"})}, {"castShadows", false}});
        // The volume the truck's detail trigger meets: the piece's whole stretch.
        boxCollider(p, {hi.x - lo.x, hi.y - lo.y + 10, hi.z - lo.z}, true,
                    {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2});
        addComponent(p, "SplatChange", {{"materials", Json::array({"World/MeadowDetail"})}});
        addChild(land, std::move(p));
    }

    // What wheels meet off the verges: per side and band of the cross-section, one tilted
    // box every two stretches of the line.
    Json slopes = object("Slopes");
    slopes["layer"] = RoadLayer;
    int s = 0;
    for (int side : {-1, 1})
        for (std::size_t b = 0; b + 1 < std::size(Section); ++b) {
            const double d0 = Section[b].first - (b == 0 ? 0.4 : 0), d1 = Section[b + 1].first;
            std::vector<V3> inner = OffsetLine(line, side * d0), outer = OffsetLine(line, side * d1);
            for (std::size_t i = 0; i < line.size(); ++i) {
                inner[i].y = LandHeight(line[i].y, Section[b].first);
                outer[i].y = LandHeight(line[i].y, d1);
            }
            const std::size_t every = 2;
            for (std::size_t i = 0; i + 1 < line.size(); i += every) {
                const std::size_t j = std::min(i + every, line.size() - 1);
                // Level country is carried by the ground under everything.
                if (inner[i].y < 0.05 && inner[j].y < 0.05) continue;
                Json box = slab("Slope" + std::to_string(++s), inner[i], outer[i], inner[j], outer[j], 2, 0.6);
                box["layer"] = RoadLayer;
                addChild(slopes, std::move(box));
            }
        }
    addChild(land, std::move(slopes));
    (void)road;
    return land;
}

Json RoadBed(const MapLayout& map, const std::vector<V3>& line) {
    Json bed = object("Bed");
    bed["layer"] = RoadLayer;
    const double half = map.roadWidth / 2 + VergeWidth;
    // How far the line between may stray from one box's top: a few centimetres up or down,
    // a hand's width aside.
    auto fits = [&](std::size_t from, std::size_t to) {
        const V3 a = line[from], b = line[to], along = sub(b, a);
        const double run = std::hypot(along.x, along.z);
        for (std::size_t k = from + 1; k < to; ++k) {
            const V3 p = sub(line[k], a);
            const double t = (p.x * along.x + p.z * along.z) / (run * run);
            const double aside = std::abs(p.x * along.z - p.z * along.x) / run;
            if (aside > 0.15 || std::abs(p.y - t * along.y) > 0.03) return false;
        }
        return true;
    };
    int n = 0;
    for (std::size_t i = 0; i + 1 < line.size();) {
        // Level or evenly graded straight runs make one long box, bends and crests short ones.
        std::size_t j = i + 1;
        while (j + 1 < line.size() && fits(i, j + 1)) ++j;
        const V3 a = line[i], b = line[j];
        const V3 along = sub(b, a), right = unit({along.z, 0, -along.x});
        Json box = slab("Stretch" + std::to_string(++n), sub(a, mul(right, half)), add(a, mul(right, half)),
                        sub(b, mul(right, half)), add(b, mul(right, half)), 1, 0.4);
        box["layer"] = RoadLayer;
        addChild(bed, std::move(box));
        i = j;
    }
    return bed;
}

Json GuardRails(const MapLayout& map, const std::vector<V3>& line) {
    Json rails = object("GuardRails");
    MeshBuilder look;
    look.paint("World/Rail").box({0, 0.75, 0}, {0.08, 0.34, RailLength});
    for (int i = 0; i < 10; ++i) look.paint("World/Pole").box({0.12, 0.45, -RailLength / 2 + 2 + i * 4}, {0.12, 0.9, 0.12});
    auto railed = [&](std::size_t i) { return i + 1 < line.size() && std::min(line[i].y, line[i + 1].y) >= RailHeight; };
    int n = 0;
    for (int side : {-1, 1}) {
        std::vector<V3> edge = OffsetLine(line, side * (map.roadWidth / 2 + 1.9));
        for (std::size_t i = 0; i < edge.size(); ++i) edge[i].y = line[i].y;
        // Posts outward of the rail: the rail's local x points away from the road.
        auto outward = [&](V3 along) { return mul(unit({along.z, 0, -along.x}), side); };
        bool covered = false;  // this stretch's stop was made with the one before
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            if (!railed(i)) {
                covered = false;
                continue;
            }
            const V3 a = edge[i], b = edge[i + 1], along = sub(b, a);
            Json rail = object("Rail" + std::to_string(++n), mid(a, b), EulerOf(along, outward(along)));
            setScale(rail, {1, 1, len(along) / RailLength});
            ShareMesh(rail, "World/Meshes/GuardRail", look, false);
            addChild(rails, std::move(rail));
            if (covered) {
                covered = false;
                continue;
            }
            // One stop for this stretch and the next where the rail runs on: half as many
            // boxes, a few centimetres off the bend.
            const V3 c = railed(i + 1) ? edge[i + 2] : b, span = sub(c, a);
            covered = railed(i + 1);
            Json stop = object("Stop" + std::to_string(n), mid(a, c), EulerOf(span, outward(span)));
            boxCollider(stop, {0.3, 1.1, len(span)}, false, {0, 0.55, 0});
            stop["layer"] = PropsLayer;
            addChild(rails, std::move(stop));
        }
    }
    return rails;
}

Json TunnelHill(const MapLayout& map, V3 at, double yaw, double length) {
    const double opening = map.roadWidth / 2 + 1.5 + 2, top = 10, crest = 16, foot = 60, h = length / 2;
    Json hill = object("Hill", at, {0, yaw, 0});
    MeshBuilder m;
    m.paint("World/Hill");
    // The flanks and the crest, over the tunnel's length.
    const double xs[] = {-foot, -crest, crest, foot}, ys[] = {0, top, top, 0};
    for (int i = 0; i < 3; ++i) {
        const V3 n = unit({ys[i] - ys[i + 1], xs[i + 1] - xs[i], 0});
        m.quad({xs[i], ys[i], -h}, {xs[i + 1], ys[i + 1], -h}, {xs[i + 1], ys[i + 1], h}, {xs[i], ys[i], h}, n);
    }
    // The portals: the hill's own face, and a frame of concrete round the opening.
    const double frame = opening + 4;
    for (double z : {-h, h}) {
        const V3 n{0, 0, z < 0 ? -1.0 : 1.0};
        m.paint("World/Hill");
        m.quad({-foot, 0, z}, {-frame, 0, z}, {-frame, top, z}, {-crest, top, z}, n);
        m.quad({frame, 0, z}, {foot, 0, z}, {crest, top, z}, {frame, top, z}, n);
        m.paint("World/Concrete");
        m.quad({-frame, 0, z}, {-opening, 0, z}, {-opening, top, z}, {-frame, top, z}, n);
        m.quad({opening, 0, z}, {frame, 0, z}, {frame, top, z}, {opening, top, z}, n);
        m.quad({-opening, 8.2, z}, {opening, 8.2, z}, {opening, top, z}, {-opening, top, z}, n);
    }
    ShareMesh(hill, "World/Meshes/TunnelHill", m, false);
    // The flanks stop a truck that leaves the portal's mouth.
    for (int side : {-1, 1}) {
        Json flank = object(side < 0 ? "FlankLeft" : "FlankRight", {side * (opening + crest) / 2 + side * 0.5, top / 2, 0});
        boxCollider(flank, {crest - opening + 1, top, length}, false);
        addChild(hill, std::move(flank));
        const V3 a{side * crest, top, -h}, b{side * foot, 0, -h}, c{side * crest, top, h}, d{side * foot, 0, h};
        addChild(hill, slab(side < 0 ? "SlopeLeft" : "SlopeRight", a, b, c, d, 2, 0));
    }
    return hill;
}

}  // namespace contentgen
