#pragma once
// The delivery bay ("ParkSpot(Clone)" at the destination's "ParkPoint"): a trailer backed in
// against the bay's direction and close to its centre parks by hand and earns the bonus;
// pointing the bay's way only shows the "wrong" hint.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/slider.h"

namespace game {

class JobFunctions;

class ParkSpot : public engine::Component {
public:
    bool entered = false;
    float perc = 0;
    engine::Handle<engine::Slider> slider;
    engine::Handle<JobFunctions> jf;
    std::string lastMenu;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
