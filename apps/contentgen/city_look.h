#pragma once
// What a city looks like, apart from what the game finds in it by name: the depot yard with
// its warehouse, loading docks and sign, the workshop, the fuel station, the buildings
// around the plaza and the delivery bay's markings. Each answers a builder or an object
// tree of visual parts; the objects the game needs (triggers, colliders) stay in world.cpp.
#include <string>
#include <vector>

#include "apps/contentgen/mesh_builder.h"
#include "apps/contentgen/parts.h"

namespace contentgen {

// A sign board standing in the world: a panel with Chinese text on a world-space canvas,
// readable from -z (turn the object to face the readers). Size in metres.
Json SignBoard(const std::string& name, const std::string& text, double width, double height,
               const std::string& background, V3 position, double yaw, double fontSize = 60);

// The workshop building, for the object "Workshop" (its centre at its box's centre).
MeshBuilder WorkshopLook(V3 size);
// The depot's ground marking: a yellow frame with hatching and corner posts (centre at the ground).
MeshBuilder DepotMarkerLook(double size);
// Warehouse, loading docks, fence and sign of the depot yard, placed beside the job marker
// (positions relative to the city's "<city>Repair" object).
Json DepotYard(const std::string& city);
// The fuel station canopy with its pumps, and its sign.
Json FuelStation(V3 position);
// The delivery bay's markings: white frame, parking stripes and a blue bay (centre at the ground).
MeshBuilder DeliveryMarkingsLook(double width, double length);
// Buildings of varied heights and colours around the plaza, kept clear of the roads that
// leave the city in the given directions (degrees, 0 = +z, 90 = +x). Each is one of a few
// shared block meshes (by floors) stretched to its footprint, so a city draws instanced.
struct Block {
    V3 at;
    double width = 20, depth = 20;
    int floors = 4;
    std::string wall, roof;
};
constexpr int BlockMaxFloors = 15;
std::vector<Block> CityBlocks(const std::string& city, double plaza, const std::vector<double>& roadHeadings);
// Lamp posts and planted trees round a plaza's edge, clear of the roads coming in from the
// given directions (as for CityBlocks): the object "Furniture", one shared mesh for all
// the lamps and one for all the planters.
Json PlazaFurniture(double plaza, const std::vector<double>& roadHeadings);
// The shared block of that many floors on a 1 m x 1 m footprint: walls, roof, windows.
MeshBuilder BlockLook(int floors);

}  // namespace contentgen
