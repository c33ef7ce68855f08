// The board's refresh countdown: after a new offer the refresh stays blocked for three
// seconds of real time, counting "2", "1" on the block.
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/cockpit/scene_paths.h"
#include "game/jobs/job_list.h"

namespace game {

namespace {

// The value wfs goes back to after a countdown, whether it ran out or was cut short; it matches
// the field's initial 3.
constexpr int CountdownSeconds = 3;

void setBlockText(const engine::GameObject* board, const std::string& text) {
    if (auto* label = ComponentAt<engine::Text>(board, "Jobs/Header/Block/Text")) label->SetText(text);
}

}  // namespace

engine::Routine JobList::WaitForRealTime(float delay) {
    const float until = engine::Time::realtimeSinceStartup() + delay;
    while (engine::Time::realtimeSinceStartup() < until) co_await engine::NextFrame{};
}

// Takes wfs down once a second: 3 becomes 2, then 1, then 0, and at 0 the block is hidden in the
// same step, so the "0" just written is not left on show. Text and wfs are then put back for the
// next countdown.
engine::Routine JobList::SetBlock() {
    for (;;) {
        co_await WaitForRealTime(1);
        --wfs;
        setBlockText(gameObject(), std::to_string(wfs));
        if (wfs != 0) continue;
        SetActiveAt(gameObject(), "Jobs/Header/Block", false);
        setBlockText(gameObject(), std::to_string(CountdownSeconds));
        wfs = CountdownSeconds;
        counting_ = false;
        co_return;
    }
}

// Brings an interrupted countdown to the same end state as a finished one. With counting_ false
// there is nothing to undo.
void JobList::OnDisable() {
    if (!counting_) return;
    counting_ = false;
    wfs = CountdownSeconds;
    setBlockText(gameObject(), std::to_string(CountdownSeconds));
    SetActiveAt(gameObject(), "Jobs/Header/Block", false);
}

}  // namespace game
