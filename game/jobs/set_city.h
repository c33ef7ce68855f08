#pragma once
// A city zone ("Areas/Cities/<city>", named after the city): while the truck is inside it
// the save's current city is this city. It also holds the city's job slots, from which the
// job board makes its offer.
#include <vector>

#include "engine/core/component.h"
#include "game/persistence/custom.h"

namespace game {

class SetCity : public engine::Component {
public:
    // One job slot: where a job from this city goes and how far that is.
    struct Job {
        Custom::Cities City = Custom::Cities::Berlin;
        int Km = 0;
        void Fields(engine::FieldVisitor& v) {
            v("City", City);
            v("Km", Km);
        }
    };
    // The board shuffles these in place each time it makes an offer.
    std::vector<Job> jobs;

    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
