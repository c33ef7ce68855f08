#pragma once
// A driver at the job board takes the job to a city as a player would: shown, taken and
// confirmed, with the level and the trailer it needs granted first.
#include <algorithm>
#include <optional>
#include <string>

#include "engine/ui/button.h"
#include "game/cockpit/scene_paths.h"
#include "game/jobs/job_list.h"
#include "game/persistence/prefs.h"

namespace jobs_test {

// The job taken (a copy: the board may draw a new offer as it is taken), or none when the
// board offers no job to `to`.
inline std::optional<game::JobList::Job> TakeJobTo(game::JobList& board, const std::string& to) {
    const game::JobList::Job* offered = nullptr;
    for (const auto& j : board.jobs)
        if (j.To == to) offered = &j;
    if (!offered) return std::nullopt;
    const game::JobList::Job job = *offered;
    game::Prefs::Level = std::max(game::Prefs::Level.get(), job.RequiredLevel);
    game::Prefs::SetTruckBought(job.Name);
    board.ShowJob(job.JobID, false);
    game::ComponentAt<engine::Button>(board.gameObject(), "Jobs/GetJob/Button")->Press();
    game::ComponentAt<engine::Button>(board.gameObject(), "Jobs/Warn/Sure/Yes")->Press();
    return job;
}

}  // namespace jobs_test
