/*
 * Registers Recorder with the engine and makes Ping callable by name.
 */
#include "tests/engine/core/test_components.h"

using core_test::Recorder;
LH_REGISTER_COMPONENT(Recorder, t) { t.method("Ping", &Recorder::Ping); }
