// Taking and cancelling a job from the board on the menu's Navigation page.
#include <exception>

#include "engine/app/debug.h"
#include "engine/assets/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/cameras/camera_mouse_orbit.h"
#include "game/cockpit/rcc_dashboard_inputs.h"
#include "game/cockpit/scene_calls.h"
#include "game/cockpit/scene_paths.h"
#include "game/jobs/job_list.h"
#include "game/online/ad_manager.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"
#include "game/scene/init.h"
#include "packages/sky/sky_controller.h"
#include "packages/vehicle/camera_rig.h"
#include "packages/vehicle/car_controller.h"

namespace game {

namespace {

const char* const WatchToUnlock = " \r\n\r\n <color=green>您可以观看广告来获得一次免费的解锁拖车</color>";

void setText(const engine::GameObject* root, const std::string& path, const std::string& text) {
    if (auto* label = ComponentAt<engine::Text>(root, path)) label->SetText(text);
}

// The city's depot offers jobs only while none runs.
void setDepot(const std::string& city, bool on) {
    // Outside a city zone the current city is empty, and there is no depot to build a path for.
    if (city.empty()) return;
    SetActiveAt(SceneObject("Map"), "Cities/" + city + "/" + city + "Repair/Jobs", on);
}

}  // namespace

// Ends in one of three ways: refuse when a check fails, the confirmation when sure is false, or
// take. The confirmation's Yes button comes back here with sure true, so level and trailer are
// checked again at that moment.
void JobList::GetJob(int JobID, bool sure, bool isRewarded) {
    engine::Debug::Log("获取工作！");
    const Job* found = GetJobByID(JobID);
    // Kept before any check, because a refusal can lead to the video, and GetJobFromAd then takes
    // the job by this ID.
    lastJobID = JobID;
    if (!found) {
        engine::Debug::LogWarning("{}: the offer has no job {} to take", gameObject()->path(), JobID);
        return;
    }
    const Job job = *found;  // the offer may be redrawn while the job is taken
    const int level = Prefs::Level;
    const bool owned = Prefs::GetTruckBought(job.Name);
    engine::Debug::Log(std::string("获取工作！ 第2部") + (isRewarded ? "True" : "False"));

    const bool levelOk = level >= job.RequiredLevel;
    // A watched video waives the level and the trailer together; otherwise both are needed.
    if (!isRewarded && !(levelOk && owned)) {
        refuse(job, levelOk, owned);
        return;
    }
    if (!sure) {
        SetActiveAt(gameObject(), "Jobs/Warn", true);
        // The confirmation and the refusal share the Warn panel, so whichever is shown must hide
        // the other.
        SetActiveAt(gameObject(), "Jobs/Warn/Sure", true);
        SetActiveAt(gameObject(), "Jobs/Warn/NotOk", false);
        if (auto* yes = ComponentAt<engine::Button>(gameObject(), "Jobs/Warn/Sure/Yes")) {
            // Drops the listener of a job asked about earlier; otherwise one Yes would try to take
            // that job as well.
            yes->onClick.RemoveAllListeners();
            yes->onClick.AddListener([board = engine::Handle<JobList>(this), id = job.JobID] {
                if (board) board->GetJob(id, true, false);
            });
        }
        engine::Debug::Log("获取工作sure为false");
        return;
    }
    take(job);
}

// Writes the job into the save, then places the trailer, then sets the navigation. The depot is
// switched off last, after the failure exit, so a job that falls through leaves the depot open for
// another try.
void JobList::take(const Job& job) {
    Prefs::Job::JobID = job.JobID;
    SetActiveAt(gameObject(), "Jobs/Warn", false);
    SetActiveAt(gameObject(), "Jobs", false);
    SetActiveAt(gameObject(), "Panel", true);
    Prefs::Job::Name = job.Name;
    Prefs::Job::From = job.From;
    Prefs::Job::To = job.To;
    Prefs::Job::Km = job.Km;
    Prefs::Job::Reward = job.Reward;
    // Without a sky controller in the scene, the saved time keeps its earlier value.
    if (auto* sky = engine::Scene::FindObjectOfType<sky::SkyController>()) Prefs::Job::Time = sky->ticks();
    Prefs::IsTrailerContacted = false;

    Init* init = SceneController();
    if (!init) {
        engine::Debug::LogWarning("{}: there is no driving-scene controller; the job is taken without trailer or route",
                                  gameObject()->path());
    } else {
        try {
            init->SpawnTrailer();
        } catch (const std::exception& e) {
            // No half-taken job: without its trailer the job is not taken at all.
            engine::Debug::LogWarning("The job {} to {} is not taken: its trailer cannot be placed ({})", job.From,
                                      job.To, e.what());
            // JobID 0 is what marks "no current job", as CancelJob tests it. The other saved
            // fields keep the failed job's values.
            Prefs::Job::JobID = 0;
            SetCurrentJobMenu();
            return;
        }
        init->SetNavigation(true, false);
    }
    SetCurrentJobMenu();
    setDepot(Prefs::CurrentCity, false);
}

// GetJob comes here only when a check has failed, so the last branch can only mean that the level
// is enough and the trailer is missing.
void JobList::refuse(const Job& job, bool levelOk, bool owned) {
    const std::string level = std::to_string(job.RequiredLevel);
    std::string text;
    if (!levelOk && !owned) text = "您需要达到等级 " + level + " 以及一辆适合这项工作的拖车" + WatchToUnlock;
    else if (!levelOk) text = "您需要达到等级 " + level + " 来获得这份工作" + WatchToUnlock;
    else text = std::string("您并未拥有一辆适合这份工作的拖车, 您可以在车库购买这个拖车") + WatchToUnlock;
    setText(gameObject(), "Jobs/Warn/NotOk/Text", text);
    // Label and button are set anew on each refusal, because a failed WatchAd leaves "Video Error"
    // on the label.
    setText(gameObject(), "Jobs/Warn/NotOk/Ad/Text", "看个广告");
    if (auto* ad = ComponentAt<engine::Button>(gameObject(), "Jobs/Warn/NotOk/Ad")) ad->interactable = true;
    SetActiveAt(gameObject(), "Jobs/Warn", true);
    SetActiveAt(gameObject(), "Jobs/Warn/NotOk", true);
    SetActiveAt(gameObject(), "Jobs/Warn/Sure", false);
}

void JobList::WatchAd() {
    try {
        // The callback can arrive after the board is gone, so it goes through a handle and then
        // does nothing.
        AdManager::instance()->ShowVideo([board = engine::Handle<JobList>(this)] {
            if (board) board->GetJobFromAd(true);
        });
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("The video for the job could not be shown: {}", e.what());
        setText(gameObject(), "Jobs/Warn/NotOk/Ad/Text", "Video Error");
    }
}

// With true, the job refused last is taken at once: sure skips the confirmation and isRewarded
// skips both checks. With false, only the panels change, from the warning to JobFromAd, and no job
// is taken.
void JobList::GetJobFromAd(bool getJobNow) {
    if (getJobNow) {
        SetActiveAt(gameObject(), "Jobs/JobFromAd", false);
        GetJob(lastJobID, true, true);
    } else {
        SetActiveAt(gameObject(), "Jobs/Warn", false);
        SetActiveAt(gameObject(), "Jobs/JobFromAd", true);
    }
}

void JobList::CancelJob() {
    if (Prefs::Job::JobID.get() == 0) {
        // A second press of the confirmation must not charge the penalty again.
        engine::Debug::LogWarning("{}: there is no current job to cancel", gameObject()->path());
        return;
    }
    Init* init = SceneController();
    engine::GameObject* truck = init && init->truck ? init->truck.get() : nullptr;
    // Falls back on a car controller in the scene when the driving-scene controller is absent or
    // holds no truck.
    if (!truck)
        if (auto* cc = engine::Scene::FindObjectOfType<vehicle::CarController>()) truck = cc->gameObject();
    SetActiveAt(truck, "Static", true);
    // Cleared before the money is touched; this is the value the check at the top relies on to
    // stop a second charge.
    Prefs::Job::JobID = 0;
    if (engine::GameObject* trailer = engine::Scene::FindWithTag("Trailer")) engine::Destroy(trailer);
    const float reward = Prefs::Job::Reward;
    // Dividing by -5 gives the penalty its sign: a reward of 1000 adds -200, so a balance of 500
    // becomes 300.
    Prefs::Money = Prefs::Money + reward / -5;
    setText(gameObject(), "Panel/Profile/Panel/Balance", TsTools::MoneyStr(Prefs::Money));
    Prefs::IsTrailerContacted = false;
    if (auto* gauges = SceneComponent<RCC_DashboardInputs>("UI/DashBoard")) gauges->SetLabels();
    if (engine::GameObject* arrow = SceneObject("Truck/Arrow")) arrow->SetActive(false);
    if (auto* rig = engine::Scene::FindObjectOfType<vehicle::CameraRig>())
        if (auto* orbit = dynamic_cast<CameraMouseOrbit*>(rig->mouseOrbit())) orbit->SetTrailer();
    SetCurrentJobMenu();
    // The destination can still be read here because cancelling resets only JobID, not the job's
    // other saved fields.
    if (engine::GameObject* bay = SceneObject("Areas/DeliverAreas/" + Prefs::Job::To.get() + "/ParkSpot(Clone)"))
        engine::Destroy(bay);
    Prefs::TrailerDamage = 1;
    if (init) init->FinishJob();
    // The counterpart of the switch-off in take: with no job running, the depot of the current
    // city offers jobs again.
    setDepot(Prefs::CurrentCity, true);
    engine::Resources::UnloadUnusedAssets();
}

}  // namespace game
