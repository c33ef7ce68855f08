#pragma once
// Sample scene: a finger that taps the middle of its own UI element at a given frame,
// through the input the front-end would feed, so the element's button reacts as to a player.
#include "engine/core/component.h"

namespace longhaul::sample {

class SampleTap : public engine::Component {
public:
    int frame = 30;  // the finger comes down on this frame and lifts on the next

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
};

}  // namespace longhaul::sample
