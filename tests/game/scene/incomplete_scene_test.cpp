// A driving scene whose content lacks one of the objects start-up leans on says which one,
// naming the scene, and still gives the player a truck.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;

class IncompleteScene : public testing_support::EngineTest {};

TEST_F(IncompleteScene, WithoutMapSpawnPointOrAreasStartUpNamesWhatIsMissingAndPlacesTheTruck) {
    Application::setPlatform(RuntimePlatform::Android);
    game::Prefs::FirstRun = false;
    GameObject::Create("Truck");
    GameObject* camera = GameObject::Create("Main Camera");
    camera->setTag("MainCamera");
    camera->AddComponent<game::Init>();
    step(2);
    for (const char* missing : {"has no 'Map'", "has no object tagged 'SpawnPoint'", "has no 'Areas'"})
        EXPECT_TRUE(Debug::contains(missing)) << missing;
    EXPECT_NE(Scene::Find("Truck/" + game::Prefs::CurrentTruck.get()), nullptr);
}

}  // namespace
