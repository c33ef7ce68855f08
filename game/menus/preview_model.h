#pragma once
// A truck or trailer made into a still model for the menu's preview: no physics, no
// controller, no sounds, no cab interior; its visible wheels may turn by an animation.
#include <initializer_list>

#include "engine/animation/animator.h"
#include "engine/core/gameobject.h"

namespace game {

void StripTruckForPreview(engine::GameObject* truck);
void StripTrailerForPreview(engine::GameObject* trailer);
// Hangs the trailer on the truck's coupling point, as if hitched, on the truck's line.
void PlaceTrailerBehind(engine::GameObject* truck, engine::GameObject* trailer);
// Every child of holder named one of names gets an animator running spin.
void SpinWheels(engine::GameObject* model, const char* holder, std::initializer_list<const char*> names,
                engine::AnimatorController* spin);

}  // namespace game
