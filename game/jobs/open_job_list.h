#pragma once
// A city's depot ("Map/Cities/<city>/<city>Repair/Jobs"): the truck driving in is asked
// whether to see the job board ("UI/ShowJobList"); yes opens the in-game menu on the
// Navigation page with the board showing and its first job selected.
#include "engine/core/component.h"

namespace game {

class OpenJobList : public engine::Component {
public:
    // From the truck's entry until anything leaves the depot.
    bool hasEntered = false;

    void ShowList();

    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDisable() override;
};

}  // namespace game
