#pragma once
// On each wiper blade: when the wipers are switched off the blade finishes its sweep and
// disappears in its rest position (the sweep's end event parks it).
#include "engine/core/component.h"

namespace game {

class WiperAnim : public engine::Component {
public:
    bool setOff = false;

    void EndFrame();
    void StartFrame() {}
    void off() { setOff = true; }

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
