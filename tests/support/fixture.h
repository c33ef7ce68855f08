#pragma once
// A fresh engine per test: its own runtime, a clean log capture and a fixed random seed.
#include <gtest/gtest.h>

#include "engine/app/debug.h"
#include "engine/core/runtime.h"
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

    engine::Runtime rt;
};

}  // namespace testing_support
