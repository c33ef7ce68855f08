#pragma once
// Sample scene: presses itself at a given frame and calls what content bound to it, the way
// a button's persistent listener names a target object, a component type, a method and
// its argument.
#include <string>

#include "engine/core/component.h"

namespace longhaul::sample {

struct SampleCall {
    engine::Handle<engine::GameObject> target;
    std::string component;
    std::string method;
    int argument = 0;
    void Fields(engine::FieldVisitor& v) {
        v("target", target);
        v("component", component);
        v("method", method);
        v("argument", argument);
    }
};

class SampleTrigger : public engine::Component {
public:
    int frame = 30;  // the frame it presses itself on
    SampleCall onPress;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    void press();
    bool pressed_ = false;
};

}  // namespace longhaul::sample
