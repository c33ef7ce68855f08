#pragma once
// Template files: one object description (see object_builder.h), the root of the template.
#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/gameobject.h"

namespace engine {

// Builds the template into Runtime::templates(); its root is named defaultName unless the
// file names it. Null with the reason in error, leaving nothing behind.
GameObject* BuildTemplate(const nlohmann::json& doc, const std::string& shown, const std::string& defaultName,
                          std::string& error);

}  // namespace engine
