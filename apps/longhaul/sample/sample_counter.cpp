/*
 * Keeps a running total that Add changes and logs.
 */
#include "apps/longhaul/sample/sample_counter.h"

#include "engine/app/debug.h"
#include "engine/core/registry.h"

namespace longhaul::sample {

using namespace engine;

void SampleCounter::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("count", count);
}

void SampleCounter::Add(int amount) {
    count += amount;
    Debug::Log("Sample: counter '{}' is now {}", gameObject()->path(), count);
}

// SampleTrigger's InvokeMethod looks methods up by name, so bindings in content depend on this
// string.
LH_REGISTER_COMPONENT(SampleCounter, t) { t.method("Add", &SampleCounter::Add); }

}  // namespace longhaul::sample
