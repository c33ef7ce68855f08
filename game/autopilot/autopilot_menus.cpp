// The autopilot in the menus: the job board, the garage and the results panel. The menu
// stops the game clock, so its waits run on unscaled time.
#include <fmt/format.h>

#include <algorithm>

#include "engine/app/application.h"
#include "engine/time/time.h"
#include "game/autopilot/autopilot.h"
#include "game/cockpit/scene_paths.h"
#include "game/garage/truck_list.h"
#include "game/jobs/job_list.h"
#include "game/jobs/payout.h"
#include "game/persistence/prefs.h"

namespace game::autopilot {

namespace {

const std::string Menu = "UI/SettingsPanel/";
const std::string Board = Menu + "Navigation/Jobs/";
constexpr float Click = 0.25f;         // real seconds between one click and the next
constexpr float TrailerReserve = 3000;  // kept back for fuel, repairs and the rescue

bool takeable(const JobList::Job& j) { return Prefs::Level >= j.RequiredLevel && Prefs::GetTruckBought(j.Name); }

const TruckList::Truck* trailerRow(const std::string& name) {
    auto* garage = SceneComponent<TruckList>(Menu + "Garage/Garage");
    if (!garage) return nullptr;
    for (const auto& t : garage->Trailers)
        if (t.Name == name) return &t;
    return nullptr;
}

}  // namespace

void Autopilot::board() {
    driver_.stand();
    if (inStepReal_ < Click) return;
    inStepReal_ = 0;
    auto* list = SceneComponent<JobList>(Menu + "Navigation");
    if (!list || !list->gameObject()->activeInHierarchy()) {
        CockpitHands::press(Menu + "Header/Navigation");
        if (++tries_ > 40) {
            CockpitHands::press(Menu + "Header/Resume");
            planDepot();
            log_.note("the job board did not open");
        }
        return;
    }
    if (Prefs::Job::JobID != 0) {
        const std::string trailer = Prefs::Job::Name;
        log_.jobTaken(Prefs::Job::From, Prefs::Job::To, Prefs::Job::Km, Prefs::Job::Reward, trailer);
        CockpitHands::press(Menu + "Header/Resume");
        go(Step::Resume);
        return;
    }
    if (CockpitHands::press(Board + "Warn/Sure/Yes")) return;
    if (CockpitHands::press(Board + "Warn/NotOk/Close")) return;
    if (!CockpitHands::shown(Board.substr(0, Board.size() - 1))) {
        CockpitHands::press(Menu + "Navigation/Panel/NoJob/Button");
        return;
    }
    // The best job the player may take: the most pay for each kilometre driven.
    const JobList::Job* best = nullptr;
    for (const auto& j : list->jobs)
        if (takeable(j) && (!best || j.Reward / float(std::max(j.Km, 1)) > best->Reward / float(std::max(best->Km, 1))))
            best = &j;
    if (best) {
        // A click on its row, then on 接受任务.
        if (selected_ != best->JobID || !CockpitHands::press(Board + "GetJob/Button"))
            if (CockpitHands::press(Board + "ScrollView/Viewport/Content/Job" + std::to_string(best->JobID)))
                selected_ = best->JobID;
        return;
    }
    // Nothing we may take: a trailer an offer needs, when the money allows, else a new offer.
    for (const auto& j : list->jobs)
        if (Prefs::Level >= j.RequiredLevel)
            if (const TruckList::Truck* row = trailerRow(j.Name);
                row && Prefs::Money >= row->Price + TrailerReserve &&
                std::find(unbuyable_.begin(), unbuyable_.end(), j.Name) == unbuyable_.end()) {
                shoppingFor_ = "trailer:" + j.Name;
                go(Step::Shopping);
                return;
            }
    if (++refreshes_ % 14 == 0 && CockpitHands::press(Board + "Header/Refresh")) selected_ = 0;
}

bool Autopilot::nextTruck(std::string& name, float& price) const {
    auto* garage = SceneComponent<TruckList>(Menu + "Garage/Garage");
    if (!garage) return false;
    // The catalogue runs from the starter up: the first one not owned is the next.
    for (const auto& t : garage->Trucks) {
        if (Prefs::GetTruckBought(t.Name)) continue;
        if (t.Level > Prefs::Level || Prefs::Money < t.Price + TrailerReserve * 3) return false;
        name = t.Name;
        price = t.Price;
        return true;
    }
    return false;
}

// Buying through the garage page, one click a step: a trailer from the job board, or the
// next truck after a delivery, which is then driven.
void Autopilot::shopping() {
    driver_.stand();
    if (inStepReal_ < Click) return;
    inStepReal_ = 0;
    const bool trailer = shoppingFor_.rfind("trailer:", 0) == 0;
    const std::string name = shoppingFor_.substr(shoppingFor_.find(':') + 1);
    const std::string garage = Menu + "Garage/";
    const float before = Prefs::Money;
    bool done = false;
    switch (tries_++) {
    case 0:
        if (!CockpitHands::shown(Menu.substr(0, Menu.size() - 1))) CockpitHands::press("UI/Pause");
        break;
    case 1: CockpitHands::press(Menu + "Header/Garage"); break;
    case 2: CockpitHands::press(garage + (trailer ? "Tabs/TrailersTab" : "Tabs/Trucks")); break;
    case 3:
        CockpitHands::press(garage + (trailer ? "Trailers/ScrollView/Viewport/Content/" : "Garage/ScrollView/Viewport/Content/") +
                            name);
        break;
    case 4:
        if (!trailer) CockpitHands::press(garage + "Garage/Detail/Panel/BuyButton");
        break;
    case 5:
        CockpitHands::press(garage + "Buy/Sure/Yes");
        if (Prefs::GetTruckBought(name)) log_.purchase(trailer ? name + " trailer" : name, before - Prefs::Money);
        else {
            // (its card may still show it locked from before a level-up): no second try
            log_.note("could not buy the " + name + "; not tried again");
            unbuyable_.push_back(name);
        }
        break;
    case 6:
        if (!trailer && Prefs::GetTruckBought(name) && CockpitHands::press(garage + "Garage/Detail/Panel/DriveButton"))
            log_.note("drives the " + name + " now");
        break;
    default: done = true;
    }
    if (!done) return;
    if (trailer) {
        CockpitHands::press(Menu + "Header/Navigation");
        CockpitHands::press(Menu + "Navigation/Panel/NoJob/Button");
        go(Step::Board);
    } else {
        CockpitHands::press(Menu + "Header/Resume");
        driver_.hands.bind();
        go(Step::Resume);
    }
}

void Autopilot::results() {
    driver_.stand();
    if (Prefs::Job::JobID != 0) {
        if (inStepReal_ > 5) go(Step::Park, "the parking did not complete");
        return;
    }
    if (!CockpitHands::shown("UI/JobDone")) {
        if (inStepReal_ > 5) go(Step::Resume);
        return;
    }
    if (!logged_) {
        logged_ = true;
        CareerLog::Delivery d;
        d.from = jobFrom_;
        d.to = jobTo_;
        d.km = jobKm_;
        d.money = Prefs::Money - moneyBefore_;
        d.xp = ComputePayout(rewardBefore_, cargoBefore_, true).totalXp;
        log_.delivered(d);
        if (Prefs::Level > levelBefore_) log_.levelUp(levelBefore_, Prefs::Level);
    }
    if (inStepReal_ < 1.5f) return;
    if (!CockpitHands::press("UI/JobDone/Panel/Continue")) return;
    logged_ = false;
    if (jobLimit > 0 && delivered() >= jobLimit) {
        go(Step::Done, fmt::format("{} jobs delivered: the career stops here", delivered()));
        engine::Application::Quit();
        return;
    }
    std::string truck;
    float price = 0;
    if (buyTrucks && nextTruck(truck, price)) {
        shoppingFor_ = "truck:" + truck;
        go(Step::Shopping);
        return;
    }
    go(Step::Resume);
}

}  // namespace game::autopilot
