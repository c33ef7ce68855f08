#pragma once
// The roadside rescue on "UI/RescueMenu": the menu stops the game and names the price (500,
// or free after the channel's video). A hitched rig is put back on the current route at the
// route point nearest the truck, facing the way the route runs, with the trailer coupled
// behind; a truck alone is towed to the truck spawn of the nearest city.
#include <string>

#include "engine/core/component.h"

namespace game {

class RescueTruck : public engine::Component {
public:
    static constexpr int Price = 500;

    void ShowUI();
    void HideUI();
    void Video();
    void Rescue(bool isRewarded);
    static std::string EngToCn(const std::string& city);

    // The city whose trailer spawn is nearest to a position (null when there is none):
    // strictly nearer wins, so the first of equals stays.
    static engine::GameObject* NearestCitySpawn(engine::Vector3 position);
    // The route point nearest to a position, and whether its piece runs against the traffic.
    struct RoutePoint {
        engine::Transform* point = nullptr;
        engine::GameObject* piece = nullptr;
        bool reverse = false;
    };
    static RoutePoint NearestRoutePoint(engine::Vector3 position);

private:
    bool backOnRoute();
    bool towToCity();
};

}  // namespace game
