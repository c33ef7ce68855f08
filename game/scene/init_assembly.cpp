// Dressing the truck and bringing in the job's trailer. Paint, items and the coupling
// arrive with the garage and job work; the trailer's resource is checked already, so a
// job whose trailer no longer exists is dropped at start.
#include <stdexcept>

#include "engine/assets/resources.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"

namespace game {

void Init::SetUpgrade() {}

void Init::SetTruck() {}

void Init::SpawnTrailer() {
    const std::string path = "Trailer/" + Prefs::Job::Name;
    if (!engine::Resources::Load(path)) throw std::runtime_error("there is no trailer resource '" + path + "'");
}

}  // namespace game
