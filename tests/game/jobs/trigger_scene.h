#pragma once
// Trigger volumes and a kinematic "truck" that is moved through them: its body box is
// tagged "Player" and its traffic sensor "PlayerTraffic", as on the real truck.
#include <string>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/fixture.h"

namespace jobs_test {

using namespace engine;

class TriggerScene : public testing_support::EngineTest {
protected:
    static BoxCollider* boxOn(GameObject* g, Vector3 size, bool trigger) {
        auto* box = g->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    static GameObject* volume(const std::string& name, Vector3 at, Vector3 size, GameObject* parent = nullptr) {
        GameObject* g = parent ? child(parent, name, at) : GameObject::Create(name);
        if (!parent) g->transform()->setPosition(at);
        boxOn(g, size, true);
        return g;
    }
    // A body that moves only where it is put.
    static GameObject* body(const std::string& name, Vector3 at) {
        GameObject* g = GameObject::Create(name);
        g->transform()->setPosition(at);
        auto* rb = g->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->isKinematic = true;
        return g;
    }
    static GameObject* truck(Vector3 at) {
        GameObject* t = body("Truck", at);
        t->setTag("Player");
        GameObject* b = child(t, "Body");
        b->setTag("Player");
        boxOn(b, {2.5f, 3, 6}, false);
        GameObject* traffic = child(t, "PlayerTraffic");
        traffic->setTag("PlayerTraffic");
        boxOn(traffic, {2.5f, 3, 6}, true);
        return t;
    }
    // A traffic car: neither tag.
    static GameObject* car(Vector3 at) {
        GameObject* c = body("Car", at);
        boxOn(child(c, "Body"), {2, 1.5f, 4.5f}, false);
        return c;
    }
    void moveTo(GameObject* g, Vector3 at) {
        g->GetComponent<Rigidbody>()->MovePosition(at);
        step(3);
    }
};

}  // namespace jobs_test
