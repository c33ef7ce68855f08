/*
 * Start launches one coroutine that waits, then flips the bulb's active state, until the bulb
 * handle tests false.
 */
#include "apps/longhaul/sample/sample_blinker.h"

#include "engine/app/debug.h"
#include "engine/core/registry.h"

namespace longhaul::sample {

using namespace engine;

void SampleBlinker::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("bulb", bulb);
    v("interval", interval);
}

void SampleBlinker::Start() { StartCoroutine(Blink()); }

Routine SampleBlinker::Blink() {
    while (bulb) {
        co_await WaitForSeconds(interval);
        // The bulb may go away during the wait, so it is tested again before use.
        if (!bulb) break;
        bulb->SetActive(!bulb->activeSelf());
        ++switches;
        Debug::Log("Sample: '{}' is {}", bulb->path(), bulb->activeSelf() ? "on" : "off");
    }
}

LH_REGISTER_COMPONENT(SampleBlinker, t) {}

}  // namespace longhaul::sample
