#pragma once
// Behaviours of other subsystems that the cockpit calls (the driving-scene controller, the
// weather, the rescue menu, the rewarded video), reached by their registered type name on
// their fixed scene object. When one is not in the scene the call does nothing, so the
// cockpit works in any scene that has the truck and the dashboard.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

// The first component of the named type on obj; null when obj is null or has none.
engine::Component* ComponentNamed(engine::GameObject* obj, std::string_view type);
class Init;
// The driving-scene controller on the main camera, or null.
Init* SceneController();
// Calls a registered method; false (and a log line) when c is null or has no such method.
bool CallMethod(engine::Component* c, const std::string& method, const engine::MethodArgument& arg = {});
// Sets content fields of c from a record ({"wiperSpeed": 2}); false when c is null or the
// record does not fit its fields.
bool SetFields(engine::Component* c, const nlohmann::json& record);

}  // namespace game
