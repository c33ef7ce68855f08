#pragma once
// The start-up splash: fades its first two panels out, then loads the scene of build
// index 1.
#include "engine/core/component.h"
#include "engine/routines/routine.h"
#include "engine/ui/canvas_group.h"

namespace game {

class LoadMgr : public engine::Component {
public:
    engine::Handle<engine::CanvasGroup> load01, load02, load03;  // load03 is kept for a third panel

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    engine::Routine ShowCha();

private:
    engine::Routine fadeOut(engine::CanvasGroup* panel);
};

}  // namespace game
