#pragma once
// After a service the truck is no longer stranded for that reason: the dashboard's breakdown
// button goes, the fuel warnings may come again, and the engine may be started unless the
// other reason (an empty tank, a wreck) still holds.
namespace game {

enum class Service { Fuel, Repair };
void ServicedTruck(Service service);

}  // namespace game
