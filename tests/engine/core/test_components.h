/*
 * Gives tests a shared record of the callbacks the engine makes. A Recorder writes its label and
 * the callback's name to one list, which shows the order across objects, but merely counts its
 * updates so that long runs do not fill the list. The list outlives each test, so a test has to
 * clear it first.
 */
#pragma once
// Small components that record what the engine calls on them.
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/registry.h"

namespace core_test {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Component {
public:
    std::string label = "r";
    int updates = 0, fixedUpdates = 0;
    engine::Handle<engine::GameObject> buddy;
    engine::Handle<Recorder> partner;
    std::vector<int> numbers;

    // The base class's fields are visited first; the update counters are not offered to the
    // visitor.
    void Fields(engine::FieldVisitor& v) override {
        Component::Fields(v);
        v("label", label);
        v("buddy", buddy);
        v("partner", partner);
        v("numbers", numbers);
    }
    void Awake() override { journal().push_back(label + ".Awake"); }
    void OnEnable() override { journal().push_back(label + ".OnEnable"); }
    void Start() override { journal().push_back(label + ".Start"); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal().push_back(label + ".OnDestroy"); }
    void Ping() { journal().push_back(label + ".Ping"); }
};

}  // namespace core_test
