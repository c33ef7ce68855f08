#pragma once
// A kinematic stand-in for the player's truck that the world's trigger volumes see: a root
// and two colliders ("Body" behind, "Head" in front), all tagged "Player", driven by moves.
#include <string>

#include "engine/core/gameobject.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/fixture.h"

namespace world_test {

class PlayerTruckTest : public testing_support::EngineTest {
protected:
    // bodyZ: where the body sits behind the root; the cab is 2 m ahead of it.
    engine::GameObject* truck(engine::Vector3 at, float bodyZ) {
        engine::GameObject* t = engine::GameObject::Create("Renault");
        t->setTag("Player");
        t->transform()->setPosition(at);
        t->AddComponent<engine::Rigidbody>()->isKinematic = true;
        for (const char* part : {"Body", "Head"}) {
            engine::GameObject* p = child(t, part, {0, 1, std::string(part) == "Head" ? 2.0f : bodyZ});
            p->setTag("Player");
            p->AddComponent<engine::BoxCollider>()->size = {2.5f, 2, 3};
        }
        return t;
    }
    void driveTo(engine::GameObject* t, engine::Vector3 at) {
        t->GetComponent<engine::Rigidbody>()->MovePosition(at);
        step(3);
    }
};

}  // namespace world_test
