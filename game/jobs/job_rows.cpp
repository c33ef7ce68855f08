// The board's rows, the selection and its route preview on the menu's map.
#include "engine/app/debug.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/cockpit/scene_paths.h"
#include "game/jobs/job_list.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"

namespace game {

namespace {

// Rows hang downwards from FirstRowY, one RowPitch apart: the third row (k = 2) sits at -175 - 2 *
// 168 = -511. ContentPerRow sizes the scrolled area instead, so three rows make it 510 high.
constexpr float RowX = 25, FirstRowY = -175, RowPitch = 168, ContentPerRow = 170;

void setText(const engine::GameObject* row, const std::string& path, const std::string& text) {
    if (auto* label = ComponentAt<engine::Text>(row, path)) label->SetText(text);
}

engine::GameObject* mapPart(const std::string& path) { return SceneObject("Assets/MenuNavigation/" + path); }

// Every pin shows its city dot and none its destination flag.
void resetPins() {
    engine::GameObject* pins = mapPart("Canvas/Pins");
    if (!pins) return;
    for (engine::Transform* pin : pins->transform()->children()) {
        SetActiveAt(pin->gameObject(), "Image", true);
        SetActiveAt(pin->gameObject(), "To", false);
    }
}

}  // namespace

void JobList::buildRows() {
    engine::GameObject* content = rowsRoot();
    if (!content) {
        engine::Debug::LogWarning("{}: the board has no Jobs/ScrollView/Viewport/Content for its rows", gameObject()->path());
        return;
    }
    if (!sampleJob) {
        engine::Debug::LogWarning("{}: the board has no row template (sampleJob)", gameObject()->path());
        return;
    }
    // A refresh replaces the rows of the last offer rather than stacking new ones on them.
    clearRows();
    const int level = Prefs::Level;
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        const Job& job = jobs[k];
        engine::GameObject* row = engine::Instantiate(sampleJob.get(), content->transform());
        row->SetActive(true);
        // This name is a key, not a label: setHighlight finds the chosen row by it, and the depot
        // presses "Job1" by its path to preselect the first job.
        row->setName("Job" + std::to_string(job.JobID));
        if (auto* rect = dynamic_cast<engine::RectTransform*>(row->transform()))
            rect->setAnchoredPosition({RowX, FirstRowY - RowPitch * static_cast<float>(k)});
        setText(row, "Header/Text", "前往 " + EngToCn(job.To));
        setText(row, "Reward/Value", TsTools::MoneyStr(job.Reward));
        setText(row, "Distance/Value", std::to_string(job.Km) + " KM");
        setText(row, "Load/Value", job.Load);
        // Pay per kilometre, so offers of different length can be compared: 1200 for 400 km is
        // shown as 3 per KM.
        setText(row, "Rating", TsTools::MoneyStr(job.Reward / static_cast<float>(job.Km), true) + " / KM");
        // The level badge stays only on a job above the player's level; otherwise it is hidden
        // whole.
        if (level < job.RequiredLevel) setText(row, "Lvl/Text", "Lvl " + std::to_string(job.RequiredLevel));
        else SetActiveAt(row, "Lvl", false);
        // The same two conditions GetJob checks when the job is taken. If either fails, both marks
        // stay as the template has them.
        if (level >= job.RequiredLevel && Prefs::GetTruckBought(job.Name)) {
            SetActiveAt(row, "IsOk/Ok", true);
            SetActiveAt(row, "IsOk/NotOk", false);
        }
        if (auto* picture = ComponentAt<engine::Image>(row, "Trailer")) picture->sprite = job.TrailerSprite;
        if (auto* button = row->GetComponent<engine::Button>()) {
            // A clone may bring listeners along from the template, so the list is emptied before
            // the row's own is added.
            button->onClick.RemoveAllListeners();
            // The listener keeps a handle and the job's ID rather than a pointer into jobs,
            // because a refresh can replace the offer. The ID is looked up again when the row is
            // pressed.
            button->onClick.AddListener([board = engine::Handle<JobList>(this), id = job.JobID] {
                if (board) board->ShowJob(id, false);
            });
        }
    }
    if (auto* rect = dynamic_cast<engine::RectTransform*>(content->transform()))
        rect->setSizeDelta({1, ContentPerRow * static_cast<float>(jobs.size())});
}

// Selecting works from the ID alone. The lookup comes first, so an ID outside the offer leaves the
// highlight, the route and the take-job button as they were.
void JobList::ShowJob(int JobID, bool) {
    const Job* job = GetJobByID(JobID);
    if (!job) {
        engine::Debug::LogWarning("{}: the offer has no job {}", gameObject()->path(), JobID);
        return;
    }
    setHighlight(JobID);
    showRoute(job);
    if (auto* take = ComponentAt<engine::Button>(gameObject(), "Jobs/GetJob/Button")) {
        take->interactable = true;
        // Each selection replaces the listener of the one before. Without this, a press after
        // looking at three rows would call GetJob for all three.
        take->onClick.RemoveAllListeners();
        take->onClick.AddListener([board = engine::Handle<JobList>(this), id = job->JobID] {
            if (board) board->GetJob(id, false, false);
        });
    }
}

// Undoes ShowJob: the button is disarmed, the route and flag go, and no row stays highlighted. 0
// can stand for "no row" because job IDs start at 1.
void JobList::CancelSelection() {
    if (auto* take = ComponentAt<engine::Button>(gameObject(), "Jobs/GetJob/Button")) {
        take->interactable = false;
        take->onClick.RemoveAllListeners();
    }
    showRoute(nullptr);
    setHighlight(0);
}

void JobList::setHighlight(int JobID) {
    engine::GameObject* content = rowsRoot();
    if (!content) return;
    // Whole names are compared, so choosing job 1 lights "Job1" and not "Job10".
    const std::string chosen = "Job" + std::to_string(JobID);
    for (engine::Transform* row : content->transform()->children())
        if (auto* highlight = row->gameObject()->GetComponent<engine::Image>())
            highlight->setEnabled(JobID != 0 && row->gameObject()->name() == chosen);
}

// The job's route line and destination flag on the map; none for no job.
void JobList::showRoute(const Job* job) {
    if (engine::GameObject* navs = mapPart("Navs"))
        for (engine::Transform* route : navs->transform()->children()) {
            const std::string& name = route->gameObject()->name();
            // A route object counts as the job's when its name contains both city names, in
            // whichever order, so one line on the map can serve both directions. With no job,
            // every route is switched off.
            route->gameObject()->SetActive(job && name.find(job->To) != std::string::npos &&
                                           name.find(job->From) != std::string::npos);
        }
    // Done before the early return, so that cancelling a selection also takes down the flag of the
    // job shown last.
    resetPins();
    if (!job) return;
    engine::GameObject* pin = mapPart("Canvas/Pins/" + job->To);
    SetActiveAt(pin, "To", true);
    SetActiveAt(pin, "Image", false);
}

}  // namespace game
