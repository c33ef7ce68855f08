#include "apps/contentgen/road_look.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "apps/contentgen/city_look.h"
#include "apps/contentgen/terrain.h"

namespace contentgen {

namespace {

constexpr double Pi = std::numbers::pi;

// A tree: a trunk and a crown, a cone for conifers or a ball of cones for broadleaves.
void tree(MeshBuilder& m, V3 at, double height, bool conifer) {
    m.paint("World/Trunk").cylinder({at.x, at.y + height * 0.2, at.z}, Axis::Y, height * 0.04, height * 0.4, 6);
    if (conifer) {
        m.paint("World/TreeDark").lathe({at.x, at.y + height * 0.25, at.z}, Axis::Y,
                                        {{0, 0}, {0, height * 0.22}, {height * 0.75, 0}}, 8);
    } else {
        m.paint("World/Tree").lathe({at.x, at.y + height * 0.3, at.z}, Axis::Y,
                                    {{0, 0}, {0, height * 0.12}, {height * 0.15, height * 0.3}, {height * 0.5, height * 0.28},
                                     {height * 0.7, 0}},
                                    8);
    }
}

// A few shared groves of trees, so the roadside draws instanced.
constexpr int Groves = 4;
MeshBuilder groveLook(int kind) {
    MeshBuilder m;
    const std::string key = "grove" + std::to_string(kind);
    const int trees = 5 + kind * 2;
    for (int i = 0; i < trees; ++i) {
        const double x = (hashed(key, i) - 0.5) * 30, z = (hashed(key, i + 50) - 0.5) * 36;
        tree(m, {x, 0, z}, 8 + 8 * hashed(key, i + 100), kind % 2 == 0 ? hashed(key, i + 7) < 0.6 : hashed(key, i + 7) < 0.2);
    }
    return m;
}

double smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Distance on the ground from p to the segment a-b.
double toSegment(V3 p, V3 a, V3 b) {
    const double dx = b.x - a.x, dz = b.z - a.z, l2 = dx * dx + dz * dz;
    const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / l2, 0.0, 1.0) : 0;
    return std::hypot(p.x - a.x - t * dx, p.z - a.z - t * dz);
}

double clearOfRoads(const MapLayout& map, V3 p) {
    double nearest = 1e9;
    for (const Road& r : map.roads) {
        const City *a = map.find(r.from), *b = map.find(r.to);
        nearest = std::min(nearest, toSegment(p, {a->x, 0, a->z}, {b->x, 0, b->z}));
    }
    for (const City& c : map.cities) nearest = std::min(nearest, std::hypot(p.x - c.x, p.z - c.z) - map.plaza);
    return nearest;
}

}  // namespace

std::vector<V3> RoadLine(const MapLayout& map, const Road& road) {
    const RoadCourse course = CourseOf(map, road);
    const double start = course.start, end = course.end;
    // One gentle S per road, its size and side by the road's name; straight into the cities.
    const double swing = std::min(45.0, map.length(road) * 0.012) * (hashed(road.name(), 1) < 0.5 ? -1 : 1);
    const double waves = hashed(road.name(), 2) < 0.5 ? 1 : 2;
    std::vector<V3> line;
    const int steps = std::max(2, int((end - start) / 40));
    for (int i = 0; i <= steps; ++i) {
        const double z = start + (end - start) * i / steps;
        const double t = (z - start) / (end - start);
        const double taper = smooth(t / 0.15) * smooth((1 - t) / 0.15);
        line.push_back({swing * std::sin(Pi * waves * t) * taper, RoadHeight(map, road, z), z});
    }
    return line;
}

std::vector<V3> OffsetLine(const std::vector<V3>& line, double offset) {
    std::vector<V3> out;
    for (size_t i = 0; i < line.size(); ++i) {
        const V3 a = line[i > 0 ? i - 1 : i], b = line[i + 1 < line.size() ? i + 1 : i];
        const double dx = b.x - a.x, dz = b.z - a.z, l = std::hypot(dx, dz);
        // Right of the way the line runs (+z ahead, +x right).
        out.push_back({line[i].x + dz / l * offset, line[i].y, line[i].z - dx / l * offset});
    }
    return out;
}

std::vector<Json> RoadsideObjects(const MapLayout& map, const Road& road, const std::vector<V3>& line) {
    std::vector<Json> out;
    const double w = map.roadWidth;
    // Verges of gravel either side, drawn by the engine from their line like the road.
    for (double side : {-1.0, 1.0}) {
        Json verge = object(side < 0 ? "VergeLeft" : "VergeRight");
        Json points = Json::array();
        for (V3 p : OffsetLine(line, side * (w / 2 + VergeWidth / 2))) points.push_back(vec({p.x, p.y + 0.01, p.z}));
        addComponent(verge, "MeshFilter", {{"mesh", {{"Mesh", {{"shape", "road"}, {"width", VergeWidth}, {"points", points}}}}}});
        addComponent(verge, "MeshRenderer", {{"materials", Json::array({"World/Verge"})}, {"castShadows", false}});
        out.push_back(std::move(verge));
    }
    // Groves and fields, kept off the road.
    Json roadside = object("Roadside");
    // The crops are the region's "Grass": the graphics setting that thins the ground's
    // dressing takes them away, never the land under the road.
    Json fields = object("Grass");
    const std::string key = road.name();
    int n = 0;
    for (size_t i = 3; i + 3 < line.size(); i += 3) {
        for (double side : {-1.0, 1.0}) {
            const double k = hashed(key, n++);
            if (k < 0.45) continue;
            const double across = w / 2 + 22 + 20 * hashed(key, n + 300);
            V3 p = OffsetLine({line[i - 1], line[i], line[i + 1]}, side * across)[1];
            // Half a metre into the embankment, so the trees on its downhill side still stand in it.
            p.y = LandHeight(line[i].y, across) - 0.5;
            Json grove = object("Grove" + std::to_string(n), p, {0, 360 * hashed(key, n + 600), 0});
            const int kind = int(hashed(key, n + 900) * Groves) % Groves;
            ShareMesh(grove, "World/Meshes/Grove" + std::to_string(kind), groveLook(kind), false);
            addChild(roadside, std::move(grove));
        }
        if (i % 9 == 0) {
            // Out on the level country beyond the embankment.
            const double side = hashed(key, n + 1200) < 0.5 ? -1 : 1;
            const V3 p{line[i].x + side * (LandReach + 45), -0.012, line[i].z};
            static const char* crops[] = {"World/FieldWheat", "World/FieldGreen", "World/FieldSoil"};
            Json field = object("Field" + std::to_string(n), p, {0, 20 * (hashed(key, n + 1500) - 0.5), 0});
            plane(field, 80, 100 + 80 * hashed(key, n + 1800), crops[int(hashed(key, n + 2100) * 3) % 3]);
            field["components"][1]["MeshRenderer"]["castShadows"] = false;
            addChild(fields, std::move(field));
        }
    }
    // Street lamps on the stretches leaving each city, their heads aglow.
    MeshBuilder lampLook;
    lampLook.paint("World/Pole").cylinder({0, 4.5, 0}, Axis::Y, 0.1, 9, 6);
    lampLook.paint("World/Pole").box({-0.9, 9.0, 0}, {1.9, 0.12, 0.12});
    lampLook.paint("World/LampGlow").box({-1.7, 8.9, 0}, {0.6, 0.08, 0.3});
    const std::vector<V3> posts = OffsetLine(line, w / 2 + 2.5), otherPosts = OffsetLine(line, -(w / 2 + 2.5));
    for (size_t i = 0; i < line.size(); ++i) {
        const bool nearCity = i < 10 || i + 10 >= line.size();
        if (!nearCity || i % 2) continue;
        const bool right = (i / 2) % 2 == 0;
        const V3 p = right ? posts[i] : otherPosts[i];
        Json lamp = object("Lamp" + std::to_string(i), p, {0, right ? 0.0 : 180.0, 0});
        ShareMesh(lamp, "World/Meshes/StreetLamp", lampLook);
        addChild(roadside, std::move(lamp));
    }
    out.push_back(std::move(roadside));
    out.push_back(std::move(fields));
    // Signs leaving each city: the city ahead in Chinese and its distance.
    const double km = map.length(road) / 1000;
    char distance[32];
    std::snprintf(distance, sizeof distance, "  %.1f km", km);
    const std::vector<V3> right = OffsetLine(line, w / 2 + 3), left = OffsetLine(line, -(w / 2 + 3));
    const size_t near = std::min<size_t>(4, line.size() - 1);
    const City* to = map.find(road.to);
    const City* from = map.find(road.from);
    out.push_back(SignBoard("SignTo" + road.to, to->chinese + distance, 4.4, 1.6, "#1E6B3AFF",
                            {right[near].x, right[near].y + 3.2, right[near].z}, 0, 60));
    out.push_back(SignBoard("SignTo" + road.from, from->chinese + distance, 4.4, 1.6, "#1E6B3AFF",
                            {left[line.size() - 1 - near].x, left[line.size() - 1 - near].y + 3.2, left[line.size() - 1 - near].z}, 180, 60));
    return out;
}

Json Scenery(const MapLayout& map) {
    Json root = object("Scenery");
    MeshBuilder hill, alp;
    hill.paint("World/Hill").lathe({}, Axis::Y, {{0, 0}, {0, 1}, {0.35, 0.8}, {0.7, 0.45}, {1.0, 0}}, 14);
    alp.paint("World/Rock").lathe({}, Axis::Y, {{0, 0}, {0, 1}, {0.55, 0.5}, {0.72, 0.3}}, 10);
    alp.paint("World/Snow").lathe({}, Axis::Y, {{0.72, 0.3}, {1.0, 0}}, 10);
    int n = 0;
    auto place = [&](const char* mesh, const MeshBuilder& look, V3 at, double radius, double height) {
        Json o = object(std::string(mesh).substr(std::string(mesh).rfind('/') + 1) + std::to_string(++n), at,
                        {0, 360 * hashed("scenery", n), 0});
        setScale(o, {radius, height, radius});
        ShareMesh(o, mesh, look, false);
        addChild(root, std::move(o));
    };
    // Rolling hills over the north, each well off the roads.
    for (int i = 0; i < 400 && n < 70; ++i) {
        const V3 p{-5000 + 11000 * hashed("hills", i), -0.5, -2500 + 8000 * hashed("hills", i + 999)};
        const double r = 250 + 300 * hashed("hills", i + 77);
        if (clearOfRoads(map, p) > r + 150) place("World/Meshes/Hill", hill, p, r, 60 + 90 * hashed("hills", i + 55));
    }
    // The Alps south of Munich: high, snow-capped, crowding the passes.
    const City* munich = map.find("Munich");
    const double north = munich ? munich->z - 500 : -4100;
    for (int i = 0; i < 500 && n < 130; ++i) {
        const V3 p{-5500 + 12000 * hashed("alps", i), -0.5, north - 2400 * hashed("alps", i + 999)};
        const double r = 350 + 450 * hashed("alps", i + 77);
        if (clearOfRoads(map, p) > r * 0.9 + 120) place("World/Meshes/Alp", alp, p, r, 500 + 900 * hashed("alps", i + 55));
    }
    return root;
}

Json AsphaltMaterial() {
    return {{"Material",
             {{"shader", "Standard"},
              {"colors", Json::array({{{"name", "_Color"}, {"value", "#FFFFFFFF"}}})},
              {"floats", Json::array({{{"name", "_Glossiness"}, {"value", 0.2}}})},
              {"textures", Json::array({{{"name", "_MainTex"}, {"texture", "World/Textures/Road"}}})}}}};
}

Json MeadowDetailMaterial() {
    return {{"Material",
             {{"shader", "Standard"},
              {"colors", Json::array({{{"name", "_Color"}, {"value", "#FFFFFFFF"}}})},
              {"floats", Json::array({{{"name", "_Glossiness"}, {"value", 0.05}}})},
              {"textures", Json::array({{{"name", "_MainTex"}, {"texture", "World/Textures/Meadow"}}})}}}};
}

namespace {
std::string png(int w, int h, const std::vector<unsigned char>& px) {
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
        },
        &out, w, h, 4, px.data(), w * 4);
    return out;
}
}  // namespace

std::string MeadowTexturePng() {
    // The country's green close up: patches of lusher and drier grass a few metres across,
    // blades in two shades, a few bare spots and flowers. Its average is the plain grass it
    // replaces, so the switch is not seen from afar.
    constexpr int W = 256, H = 256, Cell = 32;
    std::vector<unsigned char> px(size_t(W * H * 4));
    // A patch value eased between the cell corners (wrapping, so the tile repeats unseen).
    auto patch = [&](int x, int y) {
        const int cx = x / Cell, cy = y / Cell, n = W / Cell;
        const double fx = smooth(double(x % Cell) / Cell), fy = smooth(double(y % Cell) / Cell);
        auto corner = [&](int i, int j) { return hashed("meadow-patch", ((j + n) % n) * n + (i + n) % n); };
        const double top = corner(cx, cy) * (1 - fx) + corner(cx + 1, cy) * fx;
        const double bottom = corner(cx, cy + 1) * (1 - fx) + corner(cx + 1, cy + 1) * fx;
        return top * (1 - fy) + bottom * fy;
    };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double grain = hashed("meadow", y * W + x);
            const double lush = patch(x, y) - 0.5;
            // Blades: short vertical streaks, lighter at their tips.
            const double blade = hashed("meadow-blade", (y / 3) * W + x) - 0.5;
            double r = 0x5E - lush * 40 + blade * 26, g = 0x8C + lush * 30 + blade * 44, b = 0x3A - lush * 10 + blade * 14;
            if (grain > 0.992) r = 235, g = 225, b = 90;              // buttercups
            else if (grain < 0.006) r = 240, g = 240, b = 235;        // daisies
            else if (lush < -0.42 && grain > 0.4) r = 0x86, g = 0x7C, b = 0x56;  // bare earth
            unsigned char* p = &px[size_t((y * W + x) * 4)];
            p[0] = (unsigned char)std::clamp(int(r), 0, 255);
            p[1] = (unsigned char)std::clamp(int(g), 0, 255);
            p[2] = (unsigned char)std::clamp(int(b), 0, 255);
            p[3] = 255;
        }
    return png(W, H, px);
}

std::string RoadTexturePng() {
    constexpr int W = 128, H = 128;
    std::vector<unsigned char> px(size_t(W * H * 4));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double u = (x + 0.5) / W, v = (y + 0.5) / H;
            const double grain = hashed("asphalt", y * W + x) * 14 - 7;
            int c = int(62 + grain);
            const bool edge = (u > 0.035 && u < 0.065) || (u > 0.935 && u < 0.965);
            const bool centre = std::abs(u - 0.5) < 0.011 && v < 0.25;
            if (edge || centre) c = 225 + int(grain * 0.5);
            // Wheel tracks a little darker and smoother.
            else if (std::abs(u - 0.22) < 0.05 || std::abs(u - 0.78) < 0.05) c = int(56 + grain * 0.5);
            unsigned char* p = &px[size_t((y * W + x) * 4)];
            p[0] = p[1] = (unsigned char)std::clamp(c, 0, 255);
            p[2] = (unsigned char)std::clamp(c + 3, 0, 255);
            p[3] = 255;
        }
    return png(W, H, px);
}

}  // namespace contentgen
