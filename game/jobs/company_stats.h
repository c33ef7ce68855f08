#pragma once
// The company page of the in-game menu ("Company" under the Navigation page): the career
// figures and how many of the truck and trailer models the player owns, read afresh each
// time the page opens.
#include "engine/core/component.h"

namespace game {

class CompanyStats : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace game
