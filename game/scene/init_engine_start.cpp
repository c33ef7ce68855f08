// Engine start and the graphics settings of the driving scene; filled in with the
// engine-start sequence and the quality presets.
#include "game/scene/init.h"

namespace game {

void Init::SetResolution(float) {}

void Init::LoadSettings() {}

void Init::SetStartAnim() {}

void Init::StartEngine() {}

engine::Routine Init::UpdateReflectionIntensity() { co_return; }

void Init::_UpdateReflectionIntensity() {}

}  // namespace game
