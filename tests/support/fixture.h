#pragma once
// A fresh engine per test: its own runtime, a clean log capture and a fixed random seed.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/debug.h"
#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        engine::Debug::clearCaptured();
        engine::Debug::setPrinting(false);
        engine::Random::InitState(12345);
    }
    ~EngineTest() override { engine::Debug::setPrinting(true); }

    // Steps n frames of dt (default 60 Hz).
    void step(int frames = 1, float dt = 1.0f / 60.0f) { rt.StepFrames(frames, dt); }
    int errors() const { return engine::Debug::count(engine::LogLevel::Error); }
    // A new object under parent, at a local position.
    static engine::GameObject* child(engine::GameObject* parent, const std::string& name, engine::Vector3 at = {}) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->transform()->SetParent(parent->transform(), false);
        g->transform()->setLocalPosition(at);
        return g;
    }

    engine::Runtime rt;
};

}  // namespace testing_support
