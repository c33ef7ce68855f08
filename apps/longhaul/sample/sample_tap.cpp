/*
 * Update compares the frame count with the set frame: it begins a touch at the rectangle's centre
 * on that frame and ends it on the next.
 */
#include "apps/longhaul/sample/sample_tap.h"

#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/input/input_state.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"

namespace longhaul::sample {

using namespace engine;

namespace {
// The begin and end calls must use the same id to belong to one touch.
constexpr int finger = 3;
}

void SampleTap::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("frame", frame);
}

void SampleTap::Update() {
    auto now = static_cast<long long>(Time::frameCount());
    if (now == frame) {
        auto* rect = dynamic_cast<RectTransform*>(transform());
        if (!rect) {
            Debug::LogWarning("Sample: '{}' has no rectangle to tap", gameObject()->path());
            return;
        }
        Rect r = rect->screenRect();
        Debug::Log("Sample: tapping '{}'", gameObject()->path());
        // For x 100 and width 40 the touch lands at 120.
        InputState::current().beginTouch(finger, {r.x + r.width / 2, r.y + r.height / 2});
    } else if (now == frame + 1) {
        InputState::current().endTouch(finger);
    }
}

LH_REGISTER_COMPONENT(SampleTap, t) {}

}  // namespace longhaul::sample
