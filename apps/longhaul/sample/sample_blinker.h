#pragma once
// Sample scene: a lamp that a routine switches on and off.
#include "engine/core/component.h"

namespace longhaul::sample {

class SampleBlinker : public engine::Component {
public:
    engine::Handle<engine::GameObject> bulb;
    float interval = 0.5f;  // seconds of game time per switch
    int switches = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

private:
    engine::Routine Blink();
};

}  // namespace longhaul::sample
