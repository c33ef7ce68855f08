#pragma once
// The job board on the Navigation page of the in-game menu ("UI/SettingsPanel/Navigation"):
// the freight jobs offered in the city the truck is in. An offer pairs each of the city's job
// slots with a trailer drawn from the garage's catalogue; the trailer sets the job's level
// and raises its pay. Selecting a row shows the route on the menu's map and arms the
// take-job button. The menu stops the game clock, so the refresh countdown runs on real time.
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "game/cameras/orbit_map.h"
#include "game/garage/truck_list.h"
#include "packages/spline/spline_controller.h"

namespace game {

class JobList : public engine::Component {
public:
    struct Job {
        std::string Name;  // the trailer's catalogue name, also the key of its bought flag
        int JobID = 0;     // 1-based place in the offer
        int RequiredLevel = 0;
        std::string From, To;  // English city names
        float Reward = 0;
        int Km = 0;
        std::string Load;  // cargo text; offers leave it empty
        engine::Handle<engine::Sprite> TrailerSprite;
    };

    std::vector<Job> jobs;
    std::vector<TruckList::Truck> trailers;
    engine::Handle<engine::GameObject> sampleJob;  // the row template, cloned once per job
    int wfs = 3;             // seconds left on the refresh countdown
    int refreshedTime = 0;   // offers made since the board was last opened from a depot
    bool canRefresh = true;  // until the first SetList
    std::string city;        // of the last offer
    int lastJobID = 0;

    // Opens the board: the last offer when still in its city, else a new one.
    void SetList();
    // A new offer for the current city, with its rows.
    void RefreshList();
    void ShowJob(int JobID, bool sure);
    void CancelSelection();
    const Job* GetJobByID(int ID) const;
    static std::string EngToCn(const std::string& name);
    // Taking a job (job_take.cpp): the level and trailer checks with the confirmation or
    // the refusal, or straight away when a watched video has waived both for this job.
    void GetJob(int JobID, bool sure, bool isRewarded);
    void WatchAd();
    void GetJobFromAd(bool getJobNow);
    // Drops the current job for a fifth of its reward.
    void CancelJob();
    // The current-job panel and the route map's marker (current_job.cpp).
    void SetCurrentJobMenu();

    // The route map's tractor marker and the map view.
    engine::Handle<engine::GameObject> tractor;
    engine::Handle<spline::SplineController> sc;
    engine::Vector3 tracPos, newTracPos;
    float pos = 0;
    bool isDirectionCorrect = false;
    bool _update = false;
    engine::Handle<OrbitMap> orbitNav;

    engine::Routine WaitForRealTime(float delay);
    engine::Routine SetBlock();

    void Fields(engine::FieldVisitor& v) override;
    // Makes the page's map view ("Nav/RawImage") ready for the map camera to draw into.
    void Awake() override;
    void Start() override;
    // The current job's panel is brought up to date whenever the page is shown.
    void OnEnable() override;
    // Puts the marker at the job's progress once its controller has placed it.
    void Update() override;
    // A countdown cut short by leaving the page would leave the refresh blocked for good.
    void OnDisable() override;

private:
    std::vector<Job> generate(int level);
    void buildRows();
    void clearRows();
    engine::GameObject* rowsRoot() const;
    void showRoute(const Job* job);
    void setHighlight(int JobID);
    void findTractor();
    void take(const Job& job);
    void refuse(const Job& job, bool levelOk, bool owned);
    bool counting_ = false;
};

}  // namespace game
