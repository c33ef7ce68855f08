#pragma once
// A map region's load trigger. The trigger is named after its region with "Load" added
// (BerlinLoad switches "Map/Cities/Berlin", BerlinToLeipzigLoad switches
// "Map/BerlinToLeipzig"): the truck entering switches the region on, leaving switches it
// off, once per visit however many of the truck's colliders report.
#include <string>

#include "engine/core/component.h"

namespace game {

class LoadMap : public engine::Component {
public:
    bool isins = false;  // the truck is inside: the region was switched on here
    bool isunl = false;  // the truck has left: the region was switched off here

    // The trigger's name with every "Load" taken out.
    std::string regionName() const;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    engine::Transform* region(bool& isCity) const;
};

}  // namespace game
