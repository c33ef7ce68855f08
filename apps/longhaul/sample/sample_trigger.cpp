/*
 * Presses once, then searches the target's components for one whose type name matches and whose
 * named method can be invoked.
 */
#include "apps/longhaul/sample/sample_trigger.h"

#include "engine/app/debug.h"
#include "engine/core/gameobject.h"
#include "engine/core/registry.h"
#include "engine/time/time.h"

namespace longhaul::sample {

using namespace engine;

void SampleTrigger::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("frame", frame);
    v("onPress", onPress);
}

void SampleTrigger::Update() {
    // Tests for the frame or later, so a trigger that first updates late still presses.
    if (pressed_ || static_cast<long long>(Time::frameCount()) < frame) return;
    pressed_ = true;
    press();
}

void SampleTrigger::press() {
    Debug::Log("Sample: '{}' pressed", gameObject()->path());
    GameObject* target = onPress.target.get();
    if (!target) {
        Debug::LogWarning("Sample: '{}' has no target to call", gameObject()->path());
        return;
    }
    // A matching component that fails the call does not end the search; the warning comes when
    // none succeeds.
    for (auto& c : target->components())
        if (c->typeName() == onPress.component && InvokeMethod(*c, onPress.method, onPress.argument)) return;
    Debug::LogWarning("Sample: '{}' has no {}.{}", target->path(), onPress.component, onPress.method);
}

LH_REGISTER_COMPONENT(SampleTrigger, t) {}

}  // namespace longhaul::sample
