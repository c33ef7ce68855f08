#pragma once
// Small builders for the object records of content files, so the generated scenes and
// templates read the same way as hand-written ones.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace contentgen {

using Json = nlohmann::ordered_json;

struct V3 {
    double x = 0, y = 0, z = 0;
};

Json vec(V3 v);
// {"name": ..., "transform": {...}} with the placement left out where it is the default.
Json object(const std::string& name, V3 position = {}, V3 rotation = {});
Json& addChild(Json& parent, Json child);
Json& addComponent(Json& object, const std::string& type, Json fields = Json::object());

// A visible shape: MeshFilter with the mesh in place and a MeshRenderer with one material.
void box(Json& object, V3 size, const std::string& material);
void wedge(Json& object, V3 size, const std::string& material);
void cylinder(Json& object, double radius, double height, const std::string& material);
void plane(Json& object, double sizeX, double sizeZ, const std::string& material);
// A mesh shared by many objects (an asset under resources, drawn instanced), painted with
// one material per sub-mesh.
void sharedMesh(Json& object, const std::string& meshPath, const std::vector<std::string>& materials,
                bool castShadows = true);
void setScale(Json& object, V3 scale);
void boxCollider(Json& object, V3 size, bool trigger, V3 center = {});

// A small repeatable hash in [0, 1) of a name and a number: every city, road and block gets
// its own look, the same on every run.
double hashed(const std::string& key, int i);

// Sets the tag, or the layer, on an object and everything below it.
void tagTree(Json& object, const std::string& tag);
void layerTree(Json& object, const std::string& layer);

// The physics layers of project.json: traffic passes through the big trigger volumes that
// only the player's rig sets off (the map regions' load triggers and the city zones), so
// the two never make a pair to test. Depots and delivery areas stay on Default: what
// leaves them, traffic too, counts there. The ground, plazas and roads are on Road: traffic
// is moved along its lanes, not by physics, so its sensors need not test the road under them.
inline constexpr const char* RoadLayer = "Road";
inline constexpr const char* TrafficLayer = "Traffic";
inline constexpr const char* ZonesLayer = "Zones";
// Buildings and roadside rails: solid to the truck (and costing it when hit), passed by traffic.
inline constexpr const char* PropsLayer = "Props";
// The ground pieces with a detailed look and the truck's volume that switches them: they meet
// only each other.
inline constexpr const char* GroundDetailLayer = "GroundDetail";
inline constexpr const char* DetailProbeLayer = "DetailProbe";

}  // namespace contentgen
