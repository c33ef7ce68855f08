/*
 * Assembles the JSON records of content objects. object() makes a record and the other functions
 * edit it in place: shapes and colliders go through addComponent(), which appends to the
 * components array, and children nest through addChild(). Zero placements and some default flags
 * are left out of the record. hashed() stands apart, giving repeatable pseudo-random numbers.
 */
#include "apps/contentgen/parts.h"

#include <cmath>

namespace contentgen {

namespace {

// Three decimals are plenty for content and keep the files stable across compilers.
double tidy(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    // -0.0004 rounds to negative zero, which would otherwise be written with its sign.
    return r == 0 ? 0.0 : r;
}

// Adds the filter first and the renderer second; RoadsideObjects() reaches a plane's renderer as
// components[1], so the order matters.
void shape(Json& object, Json mesh, const std::string& material) {
    addComponent(object, "MeshFilter", {{"mesh", {{"Mesh", std::move(mesh)}}}});
    addComponent(object, "MeshRenderer", {{"materials", Json::array({material})}});
}

}  // namespace

Json vec(V3 v) { return Json::array({tidy(v.x), tidy(v.y), tidy(v.z)}); }

Json object(const std::string& name, V3 position, V3 rotation) {
    Json o = {{"name", name}};
    Json t = Json::object();
    if (position.x != 0 || position.y != 0 || position.z != 0) t["position"] = vec(position);
    if (rotation.x != 0 || rotation.y != 0 || rotation.z != 0) t["rotation"] = vec(rotation);
    if (!t.empty()) o["transform"] = t;
    return o;
}

// The returned reference points into the children array and may dangle once another child is added
// to the same parent.
Json& addChild(Json& parent, Json child) {
    Json& children = parent["children"];
    if (children.is_null()) children = Json::array();
    children.push_back(std::move(child));
    return children.back();
}

Json& addComponent(Json& object, const std::string& type, Json fields) {
    Json& components = object["components"];
    if (components.is_null()) components = Json::array();
    components.push_back({{type, std::move(fields)}});
    return components.back()[type];
}

void box(Json& object, V3 size, const std::string& material) {
    shape(object, {{"shape", "box"}, {"size", vec(size)}}, material);
}

void wedge(Json& object, V3 size, const std::string& material) {
    shape(object, {{"shape", "wedge"}, {"size", vec(size)}}, material);
}

void cylinder(Json& object, double radius, double height, const std::string& material) {
    shape(object, {{"shape", "cylinder"}, {"radius", tidy(radius)}, {"height", tidy(height)}, {"segments", 16}},
          material);
}

void plane(Json& object, double sizeX, double sizeZ, const std::string& material) {
    shape(object, {{"shape", "plane"}, {"size", vec({sizeX, 0, sizeZ})}}, material);
}

void sharedMesh(Json& object, const std::string& meshPath, const std::vector<std::string>& materials,
                bool castShadows) {
    addComponent(object, "MeshFilter", {{"mesh", meshPath}});
    Json renderer = {{"materials", materials}};
    if (!castShadows) renderer["castShadows"] = false;
    addComponent(object, "MeshRenderer", std::move(renderer));
}

// Indexing creates the transform when object() left it out.
void setScale(Json& object, V3 scale) { object["transform"]["scale"] = vec(scale); }

void boxCollider(Json& object, V3 size, bool trigger, V3 center) {
    Json fields = {{"size", vec(size)}};
    if (center.x != 0 || center.y != 0 || center.z != 0) fields["center"] = vec(center);
    if (trigger) fields["isTrigger"] = true;
    addComponent(object, "BoxCollider", std::move(fields));
}

void tagTree(Json& object, const std::string& tag) {
    object["tag"] = tag;
    // Checked first because indexing a missing key would insert a null children entry.
    if (object.contains("children"))
        for (Json& c : object["children"]) tagTree(c, tag);
}

void layerTree(Json& object, const std::string& layer) {
    object["layer"] = layer;
    if (object.contains("children"))
        for (Json& c : object["children"]) layerTree(c, layer);
}

// Mixes in each character and then i, relying on unsigned arithmetic to wrap. The result moves in
// steps of 0.0001 up to 0.9999, so int(hashed(key, i) * 4) is at most 3. i * 7919 is signed and
// fits a 32-bit int up to about 271,000.
double hashed(const std::string& key, int i) {
    unsigned h = 2166136261u;
    for (char c : key) h = (h ^ unsigned(char(c))) * 16777619u;
    h = (h ^ unsigned(i * 7919 + 13)) * 16777619u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return double(h % 10000) / 10000.0;
}

}  // namespace contentgen
