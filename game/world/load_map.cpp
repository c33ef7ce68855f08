/*
 * Finds a region by the trigger's own name and switches it under "Map". The two flags flip as a
 * pair on each player crossing, so the first collider to enter or leave does the work and later
 * ones find their flag already set. A region that is not found only logs a warning; the flags flip
 * all the same.
 */
#include "game/world/load_map.h"

#include "engine/app/debug.h"
#include "engine/app/frame_notes.h"
#include "engine/assets/resources.h"
#include "engine/core/gameobject.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/persistence/custom.h"
#include "game/persistence/prefs.h"

namespace game {

std::string LoadMap::regionName() const {
    std::string name = gameObject()->name();
    for (auto at = name.find("Load"); at != std::string::npos; at = name.find("Load", at)) name.erase(at, 4);
    return name;
}

engine::Transform* LoadMap::region(bool& isCity) const {
    const std::string name = regionName();
    isCity = false;
    for (const auto& city : Custom::AllCities)
        if (city.english == name) isCity = true;
    // Cities sit one level deeper: "Berlin" is looked up as "Cities/Berlin", a name that is no
    // city directly under the map.
    engine::GameObject* map = engine::Scene::Find("Map");
    engine::Transform* found = map ? map->transform()->Find(isCity ? "Cities/" + name : name) : nullptr;
    if (!found) engine::Debug::LogWarning("The load trigger '{}' has no region '{}' under 'Map'", gameObject()->name(), name);
    return found;
}

void LoadMap::OnTriggerEnter(engine::Collider* other) {
    if (!other->CompareTag("Player")) return;
    if (!isins) {
        bool isCity = false;
        if (engine::Transform* r = region(isCity)) {
            engine::FrameNotes::Timed note("region on:", r->gameObject()->name());
            r->gameObject()->SetActive(true);
            // Job ID 0 shows the city's job object, for Berlin "BerlinRepair/Jobs"; any other ID
            // hides it.
            if (isCity)
                if (engine::Transform* depot = r->Find(regionName() + "Repair/Jobs"))
                    depot->gameObject()->SetActive(Prefs::Job::JobID.get() == 0);
        }
        // This stands outside the region check, so it runs on entry even when no region was found.
        engine::Resources::UnloadUnusedAssets();
        engine::Resources::UnloadAllAssetBundles(true);
    }
    isins = true;
    isunl = false;
}

void LoadMap::OnTriggerExit(engine::Collider* other) {
    if (!other->CompareTag("Player")) return;
    if (!isunl) {
        bool isCity = false;
        if (engine::Transform* r = region(isCity)) {
            engine::FrameNotes::Timed note("region off:", r->gameObject()->name());
            r->gameObject()->SetActive(false);
        }
    }
    isins = false;
    isunl = true;
}

LH_REGISTER_COMPONENT(LoadMap, t) {}

}  // namespace game
