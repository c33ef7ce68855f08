/*
 * Passes a click on to the dashboard under the name set in content. The dashboard is looked up
 * again on each click, so none is held here; if there is none, a warning is logged.
 */
#include "game/cockpit/cockpit_button.h"

#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/scene_paths.h"

namespace game {

void CockpitButton::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("button", button);
}

void CockpitButton::Click() {
    if (auto* dashboard = SceneComponent<DashboardButtons>("UI/DashBoard")) dashboard->OnClick(button);
    else engine::Debug::LogWarning("cockpit button " + button + ": no dashboard at UI/DashBoard");
}

LH_REGISTER_COMPONENT(CockpitButton, t) { t.method("Click", &CockpitButton::Click); }

}  // namespace game
