// Dressing the player's truck and bringing in the job's trailer; the procedures themselves
// are shared with the cockpit's hitching and the garage.
#include "engine/render/renderer.h"
#include "game/cockpit/player_truck.h"
#include "game/cockpit/trailer_spawn.h"
#include "game/cockpit/truck_dressing.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"

namespace game {

namespace {

engine::Material* cabMaterial(engine::GameObject* truck, const char* path) {
    engine::Transform* part = truck ? truck->transform()->Find(path) : nullptr;
    auto* renderer = part ? part->gameObject()->GetComponent<engine::Renderer>() : nullptr;
    return renderer ? renderer->sharedMaterial() : nullptr;
}

}  // namespace

void Init::SetUpgrade() { DressTruck(truck.get(), Prefs::CurrentTruck); }

void Init::SetTruck() {
    vehicle::CarController* controller = PlayerTruck();
    truck = controller ? controller->gameObject() : nullptr;
    interior = cabMaterial(truck.get(), "Chassis/Head/Interior/Interior");
    wheel = cabMaterial(truck.get(), "Chassis/Head/Interior/Wheel");
    SetUpgrade();
}

void Init::SpawnTrailer() {
    trailerTransform = SpawnJobTrailer(truck.get(), RememberPosition)->transform();
    if (Prefs::IsTrailerContacted) isTrailer = true;
}

}  // namespace game
