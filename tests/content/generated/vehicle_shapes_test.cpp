// The generated trucks and trailers as data: the cab stands on its frame, the looks stay
// looks (colliders are plain boxes), and every shared mesh an object names exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "tests/support/content_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Looked up once: the files of every template are read through it.
const fs::path& content() {
    // The static is filled on the first call, so every later path is built from the same folder.
    static const fs::path folder = testing_support::GameContentFolder();
    return folder;
}

// A missing or malformed file makes the parse throw, which fails the test that asked for it.
json read(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// Looks at direct children only and returns the first of that name. The pointer leads into o, so
// the document must outlive it.
const json* child(const json& o, const std::string& name) {
    if (o.contains("children"))
        for (const json& c : o["children"])
            if (c.value("name", "") == name) return &c;
    return nullptr;
}

// A component is a record keyed by its type, as in {"MeshFilter": {...}}; what comes back is the
// inner record with the fields, or null.
const json* component(const json& o, const std::string& type) {
    if (o.contains("components"))
        for (const json& c : o["components"])
            if (c.contains(type)) return &c[type];
    return nullptr;
}

// An object without a transform, or with one that sets no position, sits at height 0 in its
// parent.
double localY(const json& o) { return o.contains("transform") ? o["transform"].value("position", json::array({0, 0, 0}))[1].get<double>() : 0; }

// The lowest and highest point of an object's own mesh, in its parent's coordinates.
std::pair<double, double> heightSpan(const json& o) {
    const json* filter = component(o, "MeshFilter");
    if (!filter) return {0, 0};
    // A copy, because a mesh given by name is replaced here by the content of its file, while one
    // written in place is used as it is.
    json mesh = (*filter)["mesh"];
    if (mesh.is_string()) mesh = read(content() / "resources" / (mesh.get<std::string>() + ".json"));
    mesh = mesh["Mesh"];
    // Both limits start at the wrong extreme, so the first vertex replaces them both.
    double lo = std::numeric_limits<double>::max(), hi = -lo;
    if (mesh.value("shape", "") == "box") {
        // A box is centred on its object's origin: a height of 3 spans -1.5 to 1.5, and with the
        // object at y 2 the result is 0.5 to 3.5.
        lo = -mesh["size"][1].get<double>() / 2;
        hi = -lo;
    } else {
        for (const json& v : mesh["vertices"]) {
            lo = std::min(lo, v[1].get<double>());
            hi = std::max(hi, v[1].get<double>());
        }
    }
    return {localY(o) + lo, localY(o) + hi};
}

// Walks the object and all its descendants, lengthening path by each child's name so that a
// failure tells where the collider is.
void collidersAreBoxes(const json& o, const std::string& path) {
    if (o.contains("components"))
        for (const json& c : o["components"])
            for (const auto& [type, fields] : c.items())
                for (const char* shape : {"MeshCollider", "SphereCollider", "CapsuleCollider"}) {
                    EXPECT_NE(type, shape) << path << ": the vehicles collide as boxes";
                }
    if (o.contains("children"))
        for (const json& c : o["children"]) collidersAreBoxes(c, path + "/" + c.value("name", ""));
}

void meshesExist(const json& o, const std::string& path) {
    // Only a mesh given as text names a shared file; one written in place has no file to look for.
    if (const json* filter = component(o, "MeshFilter"); filter && (*filter)["mesh"].is_string()) {
        EXPECT_TRUE(fs::exists(content() / "resources" / ((*filter)["mesh"].get<std::string>() + ".json")))
            << path << " names the missing mesh " << (*filter)["mesh"];
    }
    if (o.contains("children"))
        for (const json& c : o["children"]) meshesExist(c, path + "/" + c.value("name", ""));
}

// Takes the files directly in the folder, not those in subfolders; a folder that does not exist
// throws.
std::vector<fs::path> templates(const char* folder) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(content() / "resources" / folder))
        if (e.path().extension() == ".json") files.push_back(e.path());
    return files;
}

TEST(GeneratedVehicles, EachCabSitsOnItsFrame) {
    auto trucks = templates("Truck");
    ASSERT_FALSE(trucks.empty());
    for (const fs::path& file : trucks) {
        SCOPED_TRACE(file.filename().string());
        const json truck = read(file);
        const json* chassis = child(truck, "Chassis");
        ASSERT_TRUE(chassis);
        const json* head = child(*chassis, "Head");
        const json* body = child(*chassis, "Body");
        ASSERT_TRUE(head && body);
        // Head and Body are both children of Chassis, so their spans are in the same coordinates
        // and can be compared directly.
        const double cabBottom = heightSpan(*head).first, frameTop = heightSpan(*body).second;
        // Two centimetres of gap are let through: with the frame's top at 1.00, a cab bottom at
        // 1.01 passes and one at 1.05 fails. A cab that reaches down into the frame passes too.
        EXPECT_LE(cabBottom, frameTop + 0.02) << "the cab floats " << cabBottom - frameTop << " m over its frame";
        EXPECT_GT(heightSpan(*head).second - cabBottom, 2.0) << "a cab tall enough to sit in";
    }
}

TEST(GeneratedVehicles, LooksAddNoColliderShapesAndNameMeshesThatExist) {
    for (const char* folder : {"Truck", "Trailer", "Traffic"})
        for (const fs::path& file : templates(folder)) {
            const json vehicle = read(file);
            collidersAreBoxes(vehicle, file.filename().string());
            meshesExist(vehicle, file.filename().string());
        }
    for (const json& o : read(content() / "scenes" / "Main.json")["objects"]) meshesExist(o, "Main/" + o.value("name", ""));
}

}  // namespace
