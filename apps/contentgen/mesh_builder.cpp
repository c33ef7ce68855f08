/*
 * Turns simple solids into one indexed triangle mesh, grouped by material, and writes it as JSON.
 * paint() selects the part that receives triangles and has to come before the first solid. Solids
 * then reduce to flat faces or lathed rings, which append to the shared vertex and normal lists
 * and pass through triangle() for their winding. mesh() lays the parts' index lists end to end,
 * and materials() and attach() list materials in the same order, which ties each sub-mesh to its
 * material. A process-wide map keeps the meshes ShareMesh() files by path.
 */
#include "apps/contentgen/mesh_builder.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace contentgen {

namespace {

V3 add(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 mul(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 unit(V3 a) {
    const double l = std::sqrt(dot(a, a));
    return l > 0 ? mul(a, 1 / l) : V3{0, 1, 0};
}

// Axis a's unit vector and two perpendicular ones, so a round solid can lie along any axis.
void frame(Axis axis, V3& along, V3& u, V3& v) {
    switch (axis) {
        // In each case u cross v equals along, so turning from u towards v circles every axis the
        // same way round.
        case Axis::X: along = {1, 0, 0}, u = {0, 1, 0}, v = {0, 0, 1}; break;
        case Axis::Y: along = {0, 1, 0}, u = {0, 0, 1}, v = {1, 0, 0}; break;
        case Axis::Z: along = {0, 0, 1}, u = {1, 0, 0}, v = {0, 1, 0}; break;
    }
}

double tidy(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    return r == 0 ? 0.0 : r;
}

}  // namespace

// Looks the material up by name, so returning to one resumes its index list. current_ is an index,
// which stays valid when parts_ grows.
MeshBuilder& MeshBuilder::paint(const std::string& material) {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i].material == material) {
            current_ = int(i);
            return *this;
        }
    parts_.push_back({material, {}});
    current_ = int(parts_.size()) - 1;
    return *this;
}

int MeshBuilder::vertex(V3 p, V3 n) {
    vertices_.push_back(p);
    normals_.push_back(n);
    return int(vertices_.size()) - 1;
}

// Front faces wind clockwise seen from the side their normal points to, as the engine's own
// shapes do.
void MeshBuilder::triangle(int a, int b, int c, V3 n) {
    if (current_ < 0) throw std::logic_error("MeshBuilder: paint() before the first solid");
    const V3 pa = vertices_[size_t(a)], pb = vertices_[size_t(b)], pc = vertices_[size_t(c)];
    // The cross product must point to the same side as n; if it points away, swapping two corners
    // reverses the winding. Callers may therefore list corners in either direction, provided n is
    // right.
    if (dot(cross(sub(pb, pa), sub(pc, pa)), n) < 0) std::swap(b, c);
    auto& t = parts_[size_t(current_)].triangles;
    t.insert(t.end(), {a, b, c});
}

// Fans out from the first corner: four corners give triangles 0-1-2 and 0-2-3, which fits convex
// faces only. Each face adds its own vertices, even along a common edge, so its normal stays flat
// and the edge looks sharp.
void MeshBuilder::face(const std::vector<V3>& corners, V3 n) {
    n = unit(n);
    const int first = int(vertices_.size());
    for (V3 p : corners) vertex(p, n);
    for (int i = 1; i + 1 < int(corners.size()); ++i) triangle(first, first + i, first + i + 1, n);
}

void MeshBuilder::quad(V3 a, V3 b, V3 c, V3 d, V3 normal) { face({a, b, c, d}, normal); }

void MeshBuilder::box(V3 c, V3 size, double bevel) {
    const double h[3] = {size.x / 2, size.y / 2, size.z / 2};
    // Keeps the inset faces from shrinking to nothing or turning inside out: size {2, 1, 0.2} has
    // half-extents 1, 0.5 and 0.1, so a bevel of 0.5 becomes 0.09.
    bevel = std::min({bevel, h[0] * 0.9, h[1] * 0.9, h[2] * 0.9});
    auto point = [&](double x, double y, double z) { return add(c, {x, y, z}); };
    auto comp = [](V3& p, int axis) -> double& { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; };
    // The six faces, inset by the bevel.
    for (int a = 0; a < 3; ++a)
        for (double s : {1.0, -1.0}) {
            const int b = (a + 1) % 3, d = (a + 2) % 3;
            std::vector<V3> corners;
            for (auto [sb, sd] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
                V3 p{};
                comp(p, a) = s * h[a];
                comp(p, b) = sb * (h[b] - bevel);
                comp(p, d) = sd * (h[d] - bevel);
                corners.push_back(point(p.x, p.y, p.z));
            }
            V3 n{};
            comp(n, a) = s;
            face(corners, n);
        }
    // A sharp box ends here with 12 triangles; a bevelled one reaches 44.
    if (bevel <= 0) return;
    // The twelve edge strips and eight corner facets.
    for (int a = 0; a < 3; ++a) {
        const int b = (a + 1) % 3, d = (a + 2) % 3;  // the strip runs along d
        for (double sa : {1.0, -1.0})
            for (double sb : {1.0, -1.0}) {
                std::vector<V3> corners;
                // inA 0 is the strip's edge lying in face a, inA 1 the one lying in face b. Both
                // coincide with edges of the inset faces, so no gap opens.
                for (auto [inA, sd] : {std::pair{0, -1}, {1, -1}, {1, 1}, {0, 1}}) {
                    V3 p{};
                    comp(p, a) = sa * (h[a] - (inA ? bevel : 0));
                    comp(p, b) = sb * (h[b] - (inA ? 0 : bevel));
                    comp(p, d) = sd * (h[d] - bevel);
                    corners.push_back(point(p.x, p.y, p.z));
                }
                V3 n{};
                comp(n, a) = sa;
                comp(n, b) = sb;
                face(corners, n);
            }
    }
    for (double sx : {1.0, -1.0})
        for (double sy : {1.0, -1.0})
            for (double sz : {1.0, -1.0})
                face({point(sx * h[0], sy * (h[1] - bevel), sz * (h[2] - bevel)),
                      point(sx * (h[0] - bevel), sy * h[1], sz * (h[2] - bevel)),
                      point(sx * (h[0] - bevel), sy * (h[1] - bevel), sz * h[2])},
                     {sx, sy, sz});
}

void MeshBuilder::turnedBox(V3 c, V3 size, double yaw) {
    const double r = yaw * std::numbers::pi / 180, cs = std::cos(r), sn = std::sin(r);
    // Left-handed, y up: a positive yaw turns +z towards +x.
    auto turn = [&](V3 p) { return V3{p.x * cs + p.z * sn, p.y, -p.x * sn + p.z * cs}; };
    const double hx = size.x / 2, hy = size.y / 2, hz = size.z / 2;
    auto at = [&](double x, double y, double z) { return add(c, turn({x, y, z})); };
    // Normals turn with the corners: at a yaw of 90 the +z side's {0, 0, 1} becomes {1, 0, 0}. Top
    // and bottom keep theirs, since y is unaffected.
    quad(at(hx, -hy, -hz), at(hx, hy, -hz), at(hx, hy, hz), at(hx, -hy, hz), turn({1, 0, 0}));
    quad(at(-hx, -hy, -hz), at(-hx, hy, -hz), at(-hx, hy, hz), at(-hx, -hy, hz), turn({-1, 0, 0}));
    quad(at(-hx, hy, -hz), at(hx, hy, -hz), at(hx, hy, hz), at(-hx, hy, hz), {0, 1, 0});
    quad(at(-hx, -hy, -hz), at(hx, -hy, -hz), at(hx, -hy, hz), at(-hx, -hy, hz), {0, -1, 0});
    quad(at(-hx, -hy, hz), at(hx, -hy, hz), at(hx, hy, hz), at(-hx, hy, hz), turn({0, 0, 1}));
    quad(at(-hx, -hy, -hz), at(hx, -hy, -hz), at(hx, hy, -hz), at(-hx, hy, -hz), turn({0, 0, -1}));
}

void MeshBuilder::cylinder(V3 centre, Axis axis, double radius, double length, int segments) {
    // The three profile steps are the low cap, the wall and the high cap.
    lathe(centre, axis, {{-length / 2, 0}, {-length / 2, radius}, {length / 2, radius}, {length / 2, 0}}, segments);
}

// Each step between profile points becomes a ring with its own vertices, so shading is smooth
// round the axis but creased between rings. The profile has to run towards increasing distance,
// since a negative dd would turn a wall's normal inwards.
void MeshBuilder::lathe(V3 centre, Axis axis, const std::vector<std::pair<double, double>>& profile, int segments) {
    V3 along, u, v;
    frame(axis, along, u, v);
    segments = std::max(segments, 3);
    auto dir = [&](int i) {
        const double a = 2 * std::numbers::pi * i / segments;
        return add(mul(u, std::cos(a)), mul(v, std::sin(a)));
    };
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const auto [d0, r0] = profile[k];
        const auto [d1, r1] = profile[k + 1];
        if (r0 <= 0 && r1 <= 0) continue;
        // The ring's slope sets its normal: a flat disc faces along the axis, a tube outwards.
        const double dd = d1 - d0, dr = r1 - r0;
        const bool disc = std::abs(dd) < 1e-9;
        const int first = int(vertices_.size());
        // Goes one past the last segment, repeating the first direction, so the triangle loop can
        // use b + 2 and b + 3 without wrapping.
        for (int i = 0; i <= segments; ++i) {
            const V3 out = dir(i);
            // The normal is the profile step turned a quarter: from {0, 1} to {1, 0}, dd = 1 and
            // dr = -1 give out + along, tilted 45 degrees. On a disc, a growing radius faces back
            // along the axis and a shrinking one forward, as start and end caps need.
            const V3 n = disc ? mul(along, dr < 0 ? 1.0 : -1.0) : unit(add(mul(out, dd), mul(along, -dr)));
            vertex(add(centre, add(mul(along, d0), mul(out, r0))), n);
            vertex(add(centre, add(mul(along, d1), mul(out, r1))), n);
        }
        for (int i = 0; i < segments; ++i) {
            const int b = first + 2 * i;
            const V3 mid = dir(i);
            const V3 n = disc ? mul(along, dr < 0 ? 1.0 : -1.0) : unit(add(mul(mid, dd), mul(along, -dr)));
            // b and b + 1 are this direction's points at r0 and r1, b + 2 and b + 3 the next
            // one's. Where a radius is 0 its two points coincide, so one triangle is enough.
            if (r0 > 0) triangle(b, b + 2, b + 3, n);
            else triangle(b + 1, b + 3, b, n);
            if (r1 > 0 && r0 > 0) triangle(b, b + 3, b + 1, n);
        }
    }
}

void MeshBuilder::extrudeX(V3 centre, const std::vector<std::pair<double, double>>& outline, double width) {
    const size_t n = outline.size();
    if (n < 3) return;
    const double hx = width / 2;
    // The modulo lets i + 1 wrap from the last corner to the first.
    auto at = [&](size_t i, double x) { return add(centre, {x, outline[i % n].second, outline[i % n].first}); };
    std::vector<V3> left, right;
    for (size_t i = 0; i < n; ++i) {
        left.push_back(at(i, -hx));
        right.push_back(at(i, hx));
    }
    face(left, {-1, 0, 0});
    face(right, {1, 0, 0});
    // The sides face away from the outline's middle.
    double mz = 0, my = 0;
    for (auto [z, y] : outline) mz += z / double(n), my += y / double(n);
    for (size_t i = 0; i < n; ++i) {
        const auto [z0, y0] = outline[i];
        const auto [z1, y1] = outline[(i + 1) % n];
        // Perpendicular to the edge, with a sign that depends on the outline's direction. On the
        // square (0,0), (2,0), (2,2), (0,2) the first edge gives {0, -2, 0}; its midpoint lies 1
        // below the middle, the dot product is 2, and the normal stays.
        V3 normal{0, -(z1 - z0), y1 - y0};
        if (dot(normal, {0, (y0 + y1) / 2 - my, (z0 + z1) / 2 - mz}) < 0) normal = mul(normal, -1);
        quad(at(i, -hx), at(i, hx), at(i + 1, hx), at(i + 1, -hx), normal);
    }
}

int MeshBuilder::triangleCount() const {
    int n = 0;
    for (const Part& p : parts_) n += int(p.triangles.size() / 3);
    return n;
}

// Appends the other's vertices and shifts its indices by base. Parts match by material name, so
// common materials join an existing sub-mesh.
void MeshBuilder::merge(const MeshBuilder& other, V3 offset) {
    const int base = int(vertices_.size());
    for (size_t i = 0; i < other.vertices_.size(); ++i) {
        vertices_.push_back(add(other.vertices_[i], offset));
        normals_.push_back(other.normals_[i]);
    }
    const int keep = current_;
    for (const Part& p : other.parts_) {
        paint(p.material);
        for (int t : p.triangles) parts_[size_t(current_)].triangles.push_back(t + base);
    }
    // paint() moved the current part, so the earlier choice is restored; a builder with nothing
    // painted yet stays on the last material merged.
    if (keep >= 0) current_ = keep;
}

Json MeshBuilder::mesh() const {
    Json vs = Json::array(), ns = Json::array(), ts = Json::array(), runs = Json::array();
    for (V3 p : vertices_) vs.push_back(vec(p));
    for (V3 n : normals_) ns.push_back(Json::array({tidy(n.x), tidy(n.y), tidy(n.z)}));
    int start = 0;
    for (const Part& p : parts_) {
        for (int t : p.triangles) ts.push_back(t);
        // Runs follow one another: parts of 36 and 12 indices start at 0 and 36.
        runs.push_back({{"indexStart", start}, {"indexCount", int(p.triangles.size())}});
        start += int(p.triangles.size());
    }
    Json m = {{"vertices", std::move(vs)}, {"normals", std::move(ns)}, {"triangles", std::move(ts)}};
    if (parts_.size() > 1) m["subMeshes"] = std::move(runs);
    return {{"Mesh", std::move(m)}};
}

std::vector<std::string> MeshBuilder::materials() const {
    std::vector<std::string> out;
    for (const Part& p : parts_) out.push_back(p.material);
    return out;
}

namespace {
std::map<std::string, Json>& shared() {
    static std::map<std::string, Json> meshes;
    return meshes;
}
}  // namespace

// Only the first mesh for a path is stored, yet each call writes its own builder's materials.
// Builders sharing a path therefore need the same materials in the same order.
void ShareMesh(Json& object, const std::string& path, const MeshBuilder& mesh, bool castShadows) {
    if (!shared().count(path)) shared()[path] = mesh.mesh();
    sharedMesh(object, path, mesh.materials(), castShadows);
}

const std::map<std::string, Json>& SharedMeshes() { return shared(); }

void MeshBuilder::attach(Json& object, bool castShadows) const {
    Json materials = Json::array();
    for (const Part& p : parts_) materials.push_back(p.material);
    addComponent(object, "MeshFilter", {{"mesh", mesh()}});
    Json renderer = {{"materials", std::move(materials)}};
    if (!castShadows) renderer["castShadows"] = false;
    addComponent(object, "MeshRenderer", std::move(renderer));
}

}  // namespace contentgen
