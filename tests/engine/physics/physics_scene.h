/*
 * Builds test scenes from plain boxes and writes down the physics messages that reach an object. A
 * test creates its objects through the fixture, adds a Listener to those it cares about, lets
 * fixed steps run and then compares the log. The Listener must be in place before the event, as it
 * records only what arrives.
 */
#pragma once
// Small physics scenes made in code, and a component that records what physics told it.
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/fixture.h"

namespace physics_test {

using namespace engine;

class PhysicsTest : public testing_support::EngineTest {
protected:
    // One fixed step per frame at the default 0.02 s.
    void steps(int n) { step(n, 0.02f); }

    GameObject* ground(float y = 0) {
        GameObject* g = GameObject::Create("Ground");
        // The slab is 1 m thick, so its centre goes half a metre down to put the top face at y.
        g->transform()->setPosition({0, y - 0.5f, 0});
        g->AddComponent<BoxCollider>()->size = {400, 1, 400};
        return g;
    }
    GameObject* box(const std::string& name, Vector3 at, Vector3 size = {1, 1, 1}, float mass = 1) {
        GameObject* g = GameObject::Create(name);
        g->transform()->setPosition(at);
        g->AddComponent<BoxCollider>()->size = size;
        // A mass of 0 or less gives a static box without a Rigidbody.
        if (mass > 0) g->AddComponent<Rigidbody>()->mass = mass;
        return g;
    }
    GameObject* trigger(const std::string& name, Vector3 at, Vector3 size) {
        GameObject* g = GameObject::Create(name);
        g->transform()->setPosition(at);
        auto* c = g->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = true;
        return g;
    }
};

// Writes "Enter:Other", "Exit:Other", "Hit:Other" for what reaches it.
class Listener : public Component {
public:
    std::vector<std::string> log;
    int stays = 0;
    // One entry for each "Hit:" line in the log, in the same order.
    std::vector<Collision> hits;
    void OnTriggerEnter(Collider* other) override { log.push_back("Enter:" + other->gameObject()->name()); }
    void OnTriggerStay(Collider*) override { ++stays; }
    void OnTriggerExit(Collider* other) override { log.push_back("Exit:" + other->gameObject()->name()); }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back("Hit:" + c.gameObject->name());
        hits.push_back(c);
    }
};

}  // namespace physics_test
