#pragma once
// A cockpit button outside the dashboard's own template (the on-screen controls): its
// click is passed to the dashboard's handler on "UI/DashBoard" with this button's name.
#include <string>

#include "engine/core/component.h"

namespace game {

class CockpitButton : public engine::Component {
public:
    std::string button;  // the name DashboardButtons.OnClick dispatches on, "CC"

    void Click();
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
