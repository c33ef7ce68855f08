/*
 * Looks up components by type name or tag and passes calls and field records to them, turning a
 * missing target into a null or false result instead of an error.
 */
#include "game/cockpit/scene_calls.h"

#include "engine/app/debug.h"
#include "engine/content/field_reader.h"
#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "game/scene/init.h"

namespace game {

engine::Component* ComponentNamed(engine::GameObject* obj, std::string_view type) {
    if (!obj) return nullptr;
    for (const auto& c : obj->components())
        if (c->typeName() == type) return c.get();
    return nullptr;
}

Init* SceneController() {
    engine::GameObject* camera = engine::Scene::FindWithTag("MainCamera");
    return camera ? camera->GetComponent<Init>() : nullptr;
}

bool CallMethod(engine::Component* c, const std::string& method, const engine::MethodArgument& arg) {
    if (!c) return false;
    if (engine::InvokeMethod(*c, method, arg)) return true;
    engine::Debug::LogWarning(c->typeName() + " has no method " + method);
    return false;
}

bool SetFields(engine::Component* c, const nlohmann::json& record) {
    if (!c) return false;
    try {
        // The object's path and the type name label the record, so c must already be attached to
        // an object. Only ContentError is caught here; any other exception reaches the caller.
        engine::FieldReader(record, nullptr, c->gameObject()->path() + ": " + c->typeName()).read(*c);
        return true;
    } catch (const engine::ContentError& e) {
        engine::Debug::LogWarning(e.what());
        return false;
    }
}

}  // namespace game
