#pragma once
// A truck model for show (the garage's stage, the route map's marker): a copy of a truck
// resource with only its looks left, so it never drives, collides, sounds or takes the
// player's controls, not even for the frame it is made in.
#include <string>

#include "engine/core/gameobject.h"

namespace game {

// Copies the resource's children named in `parts` (all of them when empty) under parent,
// each as loaded, and strips them to meshes and renderers on the given layer. The holder
// object returned is named `name`; null (and a log line) when the resource is missing.
engine::GameObject* MakeDisplayModel(const std::string& resource, engine::Transform* parent, const std::string& name,
                                     const std::string& layer);

}  // namespace game
