// Writes the repetitive content of the game from the compact descriptions in
// content/source: the driving scene's map, the truck and trailer templates, the paint
// textures, the decoration items and the colour materials. The written files are
// committed; run this after changing anything in content/source:
//
//   build/bin/contentgen                 rewrites content/ of the source tree
//   build/bin/contentgen --out DIR       writes the same files under DIR instead
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "apps/contentgen/jobs.h"
#include "apps/contentgen/mesh_builder.h"
#include "apps/contentgen/road_look.h"
#include "apps/contentgen/routes.h"
#include "apps/contentgen/traffic.h"
#include "apps/contentgen/vehicles.h"
#include "apps/contentgen/world.h"

namespace fs = std::filesystem;
using contentgen::Json;

namespace {

// A parse error is thrown again with the file's path in front, as the parser's own message does
// not say which file it was reading.
Json readJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    try {
        return Json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

// Name, position, roads and start are required and throw when absent. Road width and plaza size
// keep the defaults of MapLayout, and a city without a Chinese name shows its plain name.
contentgen::MapLayout readMap(const Json& doc) {
    contentgen::MapLayout map;
    for (const Json& c : doc.at("cities"))
        map.cities.push_back({c.at("name"), c.at("position").at(0), c.at("position").at(1), c.value("chinese", c.at("name"))});
    for (const Json& r : doc.at("roads")) map.roads.push_back({r.at(0), r.at(1)});
    map.start = doc.at("start");
    map.roadWidth = doc.value("roadWidth", map.roadWidth);
    map.plaza = doc.value("cityPlaza", map.plaza);
    return map;
}

// path under the content folder -> document
using Files = std::map<std::string, Json>;

void addVehicles(const fs::path& source, Files& out) {
    const Json trucks = readJson(source / "trucks.json");
    for (const Json& t : trucks.at("trucks")) {
        // Values are matched to the struct by position, so this order must follow the order of the
        // fields in TruckModel. The trailer and traffic models below are filled in the same way.
        contentgen::TruckModel m{t.at("name"), t.at("length"), t.at("width"), t.at("cabHeight"), t.at("cabLength"),
                                 t.at("cab"),  t.at("axles"),  t.at("mass"),  t.at("color")};
        out["resources/Truck/" + m.name + ".json"] = contentgen::TruckTemplate(m);
        out["resources/Trucks/" + m.name + "Body.json"] = contentgen::ColourMaterial(m.color, 0.5);
        out["resources/Trucks/" + m.name + "Cab.json"] = contentgen::ColourMaterial(m.color, 0.6);
    }
    const Json trailers = readJson(source / "trailers.json");
    for (const Json& t : trailers.at("trailers")) {
        contentgen::TrailerModel m{t.at("name"), t.at("length"), t.at("height"), t.at("shape"), t.at("mass"),
                                   t.at("color")};
        out["resources/Trailer/" + m.name + ".json"] = contentgen::TrailerTemplate(m);
        out["resources/Trailers/" + m.name + ".json"] = contentgen::ColourMaterial(m.color, 0.3);
    }
    const Json paints = readJson(source / "paints.json");
    for (const auto& [name, colour] : paints.at("paints").items())
        out["resources/Truck/Colors/" + name + ".json"] = contentgen::PaintTexture(colour);
    for (const auto& [slot, count] : paints.at("items").items())
        for (int n = 1; n <= count.get<int>(); ++n)
            out["resources/Truck/Upgrade/" + slot + "/" + std::to_string(n) + ".json"] = contentgen::ItemTemplate(slot, n);
    const Json materials = readJson(source / "materials.json");
    for (const auto& [path, m] : materials.at("materials").items()) {
        // A material is a list read by place: colour, a number, then optionally shader and
        // emission. To give an emission the shader must be written out as well, even when it is
        // "Standard".
        const std::string shader = m.size() > 2 ? m.at(2).get<std::string>() : "Standard";
        const std::string emission = m.size() > 3 ? m.at(3).get<std::string>() : "";
        out["resources/" + path + ".json"] = contentgen::ColourMaterial(m.at(0), m.at(1), shader, emission);
    }
}

// Every truck and trailer template wears a damage model; a trailer's counts against the cargo.
void addDamageModels(Files& out) {
    // Has to run after addVehicles, as it only looks at documents that are already in the list.
    for (auto& [path, doc] : out) {
        const bool truck = path.starts_with("resources/Truck/"), trailer = path.starts_with("resources/Trailer/");
        // The search starts after the ten characters of "resources/", so it finds the slash behind
        // "Truck" or "Trailer". A template leaves a bare file name, while a paint leaves
        // "Colors/Red.json"; the slash still in it marks it as no template.
        const std::string rest = path.substr(path.find('/', 10) + 1);
        if ((truck || trailer) && rest.find('/') == std::string::npos)
            contentgen::addComponent(doc, "TruckDamage", {{"isTrailer", trailer}});
    }
}

// The traffic car templates; answers the spawner's settings with the list of templates.
Json addTraffic(const fs::path& source, Files& out) {
    const Json traffic = readJson(source / "traffic.json");
    Json templates = Json::array();
    // Writes a template and a paint material for each colour of each car, and lists the templates
    // for the spawner. A car gives either "colors" as a list or a single "color".
    for (const Json& c : traffic.at("cars")) {
        // One template per paint: "Sedan", "Sedan2", ...
        const Json colours = c.contains("colors") ? c.at("colors") : Json::array({c.at("color")});
        for (size_t i = 0; i < colours.size(); ++i) {
            const std::string kind = c.at("name");
            // The numbered name keeps the files of the paints apart, while kind stays the same for
            // all paints of one car.
            contentgen::TrafficModel m{i == 0 ? kind : kind + std::to_string(i + 1), c.at("length"), c.at("width"),
                                       c.at("height"), c.at("maxSpeed"), colours.at(i), c.value("trailer", 0.0), kind};
            out["resources/Traffic/" + m.name + ".json"] = contentgen::TrafficCarTemplate(m);
            out["resources/Traffic/" + m.name + "Paint.json"] = contentgen::ColourMaterial(m.color, 0.7);
            // Named as the game loads it, without "resources/" and ".json".
            templates.push_back({{"template", "Traffic/" + m.name}});
        }
    }
    return {{"carTemplates", std::move(templates)}, {"maxCars", traffic.at("maxCars")}};
}

// Answers null when the child is missing, so the caller can look up a chain of names and report
// one error for the whole path. The pointer goes stale once the child list is changed.
Json* childNamed(Json& object, const std::string& name) {
    if (!object.contains("children")) return nullptr;
    for (Json& c : object["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

void addMainScene(const fs::path& source, Files& out) {
    Json scene = readJson(source / "main.json");
    const std::vector<Json> generated = contentgen::MapObjects(readMap(readJson(source / "cities.json")));

    Json objects = Json::array();
    // An entry with a "generated" key only marks a place: the whole map is put in there and the
    // entry itself is dropped. The other objects are moved across, so the order of main.json is
    // kept.
    for (Json& o : scene.at("objects")) {
        if (o.contains("generated")) {
            for (const Json& g : generated) objects.push_back(g);
        } else {
            objects.push_back(std::move(o));
        }
    }
    // Set only after the loop, which still walks the old list.
    scene["objects"] = std::move(objects);
    // The spawner rides under "Truck/Camera" until the start-up moves it onto the truck.
    const Json spawnerSettings = addTraffic(source, out);
    for (Json& o : scene["objects"]) {
        if (o.value("name", "") != "Truck") continue;
        Json* camera = childNamed(o, "Camera");
        Json* spawner = camera ? childNamed(*camera, "TrafficSpawner") : nullptr;
        if (!spawner) throw std::runtime_error("main.json has no Truck/Camera/TrafficSpawner");
        contentgen::addComponent(*spawner, "TrafficSpawner", spawnerSettings);
    }
    // The scene is moved away here, so changes through the local variable must come before this.
    // Later steps reach it as "scenes/Main.json".
    out["scenes/Main.json"] = std::move(scene);
}

// Lists of plain values (and lists of points) stay on one line: a mesh's vertices would
// otherwise take a line per number.
bool flat(const Json& j) {
    if (!j.is_array()) return false;
    // An element may be a plain value or a list of up to four plain values. [[0, 1, 2], [3, 4, 5]]
    // is flat; a list holding an object or a list of five is not.
    for (const Json& e : j) {
        if (e.is_structured() && !(e.is_array() && e.size() <= 4 && std::all_of(e.begin(), e.end(), [](const Json& x) {
                                        return x.is_primitive();
                                    })))
            return false;
    }
    return true;
}

// Records short enough to read at a glance (a transform, a collider) stay on one line too:
// the map has thousands of them.
constexpr std::size_t OneLine = 120;

// Tries the forms from the tightest to the widest: a record that fits goes on one line, objects
// and lists that are not flat are opened up one level deeper, and flat lists, single values and
// empty containers are dumped as they are.
void write(const Json& j, int depth, std::string& out) {
    const std::string pad(size_t(depth + 1), ' '), close(size_t(depth), ' ');
    // The outermost level is exempt, so even a short document is laid out over several lines.
    if (j.is_structured() && !j.empty() && depth > 0) {
        std::string line = j.dump();
        // Counts the bytes of the record alone, without key or indentation, so the written line
        // can be longer than 120. Chinese text takes three bytes for most characters.
        if (line.size() <= OneLine) {
            out += line;
            return;
        }
    }
    if (j.is_object() && !j.empty()) {
        out += "{\n";
        size_t i = 0;
        for (const auto& [key, value] : j.items()) {
            out += pad + Json(key).dump() + ": ";
            write(value, depth + 1, out);
            // The counter goes up before the comparison, so the last entry gets no comma.
            out += ++i < j.size() ? ",\n" : "\n";
        }
        out += close + "}";
    } else if (j.is_array() && !j.empty() && !flat(j)) {
        out += "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            out += pad;
            write(j[i], depth + 1, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += close + "]";
    } else {
        out += j.dump();
    }
}

std::string text(const Json& doc) {
    std::string out;
    write(doc, 0, out);
    return out + "\n";
}

}  // namespace

// Builds every document in memory first and writes only at the end, so an error while reading or
// building leaves the files on disk as they were. Answers 0 on success, 1 on an error and 2 on
// wrong arguments.
int main(int argc, char** argv) {
    fs::path content = fs::path(LONGHAUL_SOURCE_DIR) / "content";
    fs::path outDir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option without a value after it falls through to the usage text.
        if ((arg == "--content" || arg == "--out") && i + 1 < argc) {
            (arg == "--content" ? content : outDir) = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: contentgen [--content DIR] [--out DIR]\n"
                         "  reads DIR/source (default: the source tree's content/) and writes the generated\n"
                         "  scenes and resources into the content folder, or under --out\n");
            return 2;
        }
    }
    // Decided after all arguments are read, so --content also sets the output folder, wherever it
    // stands on the command line.
    if (outDir.empty()) outDir = content;
    try {
        Files files;
        // The order matters: damage models need the vehicle templates, and AddJobContent needs
        // both the templates and the finished scene.
        addVehicles(content / "source", files);
        addDamageModels(files);
        addMainScene(content / "source", files);
        contentgen::AddJobContent(readJson(content / "source" / "jobs.json"),
                                  readMap(readJson(content / "source" / "cities.json")), files);
        contentgen::AddRouteLibrary(readMap(readJson(content / "source" / "cities.json")), files);
        // Collected after the builders above have run, so that the meshes they shared are in the
        // list.
        for (const auto& [path, mesh] : contentgen::SharedMeshes()) files["resources/" + path + ".json"] = mesh;
        files["resources/World/Asphalt.json"] = contentgen::AsphaltMaterial();
        files["resources/World/MeadowDetail.json"] = contentgen::MeadowDetailMaterial();
        std::map<std::string, std::string> pictures = {{"resources/World/Textures/Road.png", contentgen::RoadTexturePng()},
                                                       {"resources/World/Textures/Meadow.png", contentgen::MeadowTexturePng()}};
        int changed = 0;
        std::map<std::string, std::string> bodies = std::move(pictures);
        // Pictures and documents go into one list so that both pass through the same comparison.
        // Their paths differ in the ending and cannot clash.
        for (const auto& [path, doc] : files) bodies[path] = text(doc);
        for (const auto& [path, body] : bodies) {
            const fs::path file = outDir / path;
            std::ifstream old(file);
            std::stringstream was;
            was << old.rdbuf();
            // A file with the same content is left alone, which keeps its time stamp and makes a
            // second run report 0 written. A file that cannot be opened counts as changed, which
            // is how new ones get created.
            if (old && was.str() == body) continue;
            // Must come first, as opening a file for writing does not create its folder.
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << body;
            ++changed;
        }
        std::printf("contentgen: %zu files, %d written under %s\n", bodies.size(), changed, outDir.string().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contentgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
