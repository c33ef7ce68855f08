#pragma once
// Where the driver is going, read from the scene as a player sees it: the cities and their
// depots, the trailer waiting for its truck, the route laid on the road once it shows, the
// delivery bay, the stations, and the traffic about the truck.
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "game/autopilot/path.h"
#include "game/autopilot/steering.h"

namespace engine {
class GameObject;
}

namespace game::autopilot {

// The English name of the city whose centre is nearest.
std::string NearestCity(engine::Vector3 position);
engine::Vector3 CityCentre(const std::string& city);
bool InsideACity(engine::Vector3 position);
// The depot's marker where the job board is offered.
bool DepotPoint(const std::string& city, engine::Vector3& out);
// The city's repair shop ("Repair") or fuel station ("Gas") by the depot.
bool StationPoint(const std::string& city, const std::string& type, engine::Vector3& out);

// The route that guidance shows ("NavigationPath"), its pieces put end to end in driving
// order: a piece runs backwards when its arrows are not straight or it is a way into a city.
// longWay: the plazas' arcs taken the long way round (see AroundTheCentre).
Path LaidRoute(bool longWay = false);

// A coupling point and the way its vehicle faces, flat on the ground.
struct Coupling {
    engine::Vector3 point, forward;
};
bool TrailerCoupling(Coupling& out);  // the waiting trailer's "Static/ConnectPoint"
bool TruckCoupling(const engine::GameObject* truck, Coupling& out);

// A depot's solid buildings (its workshop and warehouse) as boxes on the ground; the way
// round a plaza keeps off them as a driver keeps off a wall.
struct DepotBuilding {
    float x0, z0, x1, z1;
    float distance(engine::Vector3 p) const;  // flat, from the nearest wall; 0 inside
};
std::vector<DepotBuilding> DepotBuildings(const std::string& city);

// A way across a city's plaza that keeps round its centre, where every road's lanes meet:
// points on an arc about the centre from one place to another (the shorter way round),
// neither end included. Empty when either place lies outside the plaza. longWay: the other
// way round, for another try where the short way has jammed.
std::vector<engine::Vector3> AroundTheCentre(engine::Vector3 from, engine::Vector3 to, bool longWay = false);
// The laid route with its ends in the plazas taken round the centres: from the trailer's
// yard round to where the way out meets the road, and from the road round to the bay.
std::vector<engine::Vector3> RoundThePlazas(const std::vector<engine::Vector3>& route, bool longWay = false);

// The traffic cars on the road now.
std::vector<RoadCar> TrafficCars();

// A drive that leaves the truck standing in front of the trailer, in line with it and far
// enough ahead to back straight under it: round beside the trailer on the truck's side.
Path ApproachToTrailer(engine::Vector3 truck, const Coupling& trailer, float standOff, bool longWay = false);

}  // namespace game::autopilot
