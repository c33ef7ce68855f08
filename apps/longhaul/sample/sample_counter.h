#pragma once
// Sample scene: a counter whose method content wires to a trigger.
#include "engine/core/component.h"

namespace longhaul::sample {

class SampleCounter : public engine::Component {
public:
    int count = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Add(int amount);
};

}  // namespace longhaul::sample
