/*
 * Draws up the job offers of the city the player is in. SetList opens the page and decides whether
 * the present list still holds; if not, it clears the rows, fetches the trailers and calls
 * RefreshList. That has generate pair the city's job slots with random trailers, builds the rows
 * and, from the second draw on, puts up a block. The jobs and trailers members carry the data
 * between these steps, so the trailers must be fetched before generate runs.
 */
#include "game/jobs/job_list.h"

#include <algorithm>
#include <random>

#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/math/random.h"
#include "engine/time/datetime.h"
#include "engine/render/render_texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/cockpit/scene_calls.h"
#include "game/cockpit/scene_paths.h"
#include "game/jobs/set_city.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"

namespace game {

namespace {

// Redraws allowed per place, so the search for an unused trailer ends even when all of them are
// taken.
constexpr int MaxRedraws = 11;
constexpr float LowestRate = 8, HighestRate = 12.1f;  // euros per km before the trailer's share

// Shared by the count in generate and by usableSlots, so that both agree on how many slots there
// are. A distance of 0 would also make the reward 0.
bool offerable(const SetCity::Job& slot) { return !Custom::CityName(slot.City).empty() && slot.Km > 0; }

// The city's slots that can become jobs; the others are named in the log and passed over.
std::vector<SetCity::Job> usableSlots(const SetCity& zone) {
    std::vector<SetCity::Job> out;
    for (const SetCity::Job& slot : zone.jobs) {
        const std::string to = Custom::CityName(slot.City);
        if (offerable(slot))
            out.push_back(slot);
        else if (to.empty())
            engine::Debug::LogWarning("{}: a job slot names no city ({}); it is passed over", zone.gameObject()->path(),
                                      static_cast<int>(slot.City));
        else
            engine::Debug::LogWarning("{}: the job slot to {} has no distance ({} km); it is passed over",
                                      zone.gameObject()->path(), to, slot.Km);
    }
    return out;
}

// Catalogue places, one per job after an unused first draw; a place already drawn is drawn
// again a few times, so small catalogues still repeat.
std::vector<int> drawTrailers(int jobs, int eligible) {
    std::vector<int> draws;
    // Runs jobs + 1 times; generate skips the first value, which still counts as taken for the
    // later draws. With 5 jobs and 3 eligible trailers, 6 values are drawn from 0 to 2, so repeats
    // are certain.
    for (int d = 0; d <= jobs; ++d) {
        int value = engine::Random::Range(0, eligible);
        for (int redraw = 0; redraw < MaxRedraws && std::find(draws.begin(), draws.end(), value) != draws.end(); ++redraw)
            value = engine::Random::Range(0, eligible);
        draws.push_back(value);
    }
    return draws;
}

// A Fisher-Yates shuffle seeded from the clock: each pass swaps the last open place with a random
// one up to and including itself. Lists of none or one skip the loop, so m - 1 cannot wrap below
// zero.
void shuffle(std::vector<SetCity::Job>& slots) {
    std::mt19937_64 rng(static_cast<std::uint64_t>(engine::DateTime::Now().ticks));
    for (std::size_t m = slots.size(); m >= 2; --m) {
        const std::size_t j = std::uniform_int_distribution<std::size_t>(0, m - 1)(rng);
        std::swap(slots[j], slots[m - 1]);
    }
}

}  // namespace

void JobList::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("sampleJob", sampleJob);
    v("wfs", wfs);
}

// Makes sure the render texture behind the route map exists before the page is shown; a view
// without one is left alone.
void JobList::Awake() {
    auto* view = ComponentAt<engine::RawImage>(gameObject(), "Nav/RawImage");
    auto* surface = view ? dynamic_cast<engine::RenderTexture*>(view->texture.get()) : nullptr;
    if (surface && !surface->IsCreated()) surface->Create();
}

// Opens the job page in place of the company and current job panels, scrolled back to its start.
void JobList::SetList() {
    SetActiveAt(gameObject(), "Jobs", true);
    if (auto* content = dynamic_cast<engine::RectTransform*>(rowsRoot() ? rowsRoot()->transform() : nullptr))
        content->setAnchoredPosition({0, 0});
    SetActiveAt(gameObject(), "Company", false);
    SetActiveAt(gameObject(), "Panel", false);
    const std::string current = Prefs::CurrentCity;
    // Reopening the page in the same city keeps the list as it stands. Another city, or
    // canRefresh, leads to a new draw, and canRefresh is used up by it.
    if (!canRefresh && city == current) return;
    canRefresh = false;
    clearRows();
    jobs.clear();
    engine::GameObject* garage = ChildAt(gameObject()->transform()->parent()->gameObject(), "Garage/Garage");
    if (auto* catalogue = garage ? garage->GetComponent<TruckList>() : nullptr) trailers = catalogue->JobTrailers();
    else engine::Debug::LogWarning("{}: there is no garage catalogue Garage/Garage; no trailers to offer", gameObject()->path());
    if (!current.empty()) {
        SetActiveAt(gameObject(), "Jobs/GoToCity", false);
        city = current;
        RefreshList();
    } else {
        SetActiveAt(gameObject(), "Jobs/GoToCity", true);
    }
}

// Draws a new offer for the current city. The first draw is free; every later one shows the block
// and raises refreshedTime. While counting_ is set, a further draw does not start a second
// SetBlock.
void JobList::RefreshList() {
    if (Prefs::CurrentCity.get().empty()) return;
    jobs = generate(Prefs::Level);
    buildRows();
    CancelSelection();
    if (refreshedTime == 0) {
        refreshedTime = 1;
    } else {
        if (!counting_) StartCoroutine(SetBlock());
        counting_ = true;
        SetActiveAt(gameObject(), "Jobs/Header/Block", true);
        ++refreshedTime;
    }
}

// Builds the offer without touching the jobs member, and returns an empty list when the city zone
// or the trailers are missing.
std::vector<JobList::Job> JobList::generate(int level) {
    const std::string from = Prefs::CurrentCity;
    auto* zone = SceneComponent<SetCity>("Areas/Cities/" + from);
    if (!zone) {
        engine::Debug::LogWarning("{}: there is no city zone Areas/Cities/{}; no jobs are offered", gameObject()->path(), from);
        return {};
    }
    if (trailers.empty()) {
        engine::Debug::LogWarning("{}: no trailers to pair with {}'s jobs; no jobs are offered", gameObject()->path(), from);
        return {};
    }
    const int n = static_cast<int>(std::count_if(zone->jobs.begin(), zone->jobs.end(), offerable));
    // The count is used as the upper bound for places in trailers, so the player's level is
    // respected only if that list runs from the lowest level up.
    const int eligible = static_cast<int>(
        std::count_if(trailers.begin(), trailers.end(), [&](const TruckList::Truck& t) { return t.Level <= level; }));
    const std::vector<int> draws = drawTrailers(n, eligible);
    // The zone keeps its slots in the new order, as the next offer starts from it.
    shuffle(zone->jobs);
    const std::vector<SetCity::Job> slots = usableSlots(*zone);

    std::vector<Job> offer;
    // n equals the size of slots, because shuffling does not change how many pass offerable, and
    // draws holds n + 1 values, so both indexes stay in range.
    for (int i = 0; i < n; ++i) {
        const SetCity::Job& slot = slots[static_cast<std::size_t>(i)];
        const TruckList::Truck& trailer = trailers[static_cast<std::size_t>(draws[static_cast<std::size_t>(i) + 1])];
        const float rate = engine::Random::Range(LowestRate, HighestRate);
        const float km = static_cast<float>(slot.Km);
        Job job;
        // The trailer's level adds 2 percent each: at a rate of 10 over 500 km, a level 5 trailer
        // gives 5000 + 5000 * 0.1 = 5500.
        job.Reward = rate * km + rate * km * (static_cast<float>(trailer.Level) / 50.0f);
        // Starts at 1, as a JobID of 0 stands for no job.
        job.JobID = i + 1;
        job.From = from;
        job.To = Custom::CityName(slot.City);
        job.Km = slot.Km;
        job.RequiredLevel = trailer.Level;
        job.Name = trailer.Name;
        job.TrailerSprite = trailer.Image;
        offer.push_back(std::move(job));
    }
    return offer;
}

// The pointer leads into the jobs member and is no longer valid once SetList or RefreshList
// replaces the list; an unknown id gives null.
const JobList::Job* JobList::GetJobByID(int ID) const {
    for (const Job& j : jobs)
        if (j.JobID == ID) return &j;
    return nullptr;
}

std::string JobList::EngToCn(const std::string& name) { return TsTools::EngToCn(name); }

// Taken off the board at once, not at the end of the frame: the depot presses "Job1" of the
// new offer straight away.
void JobList::clearRows() {
    engine::GameObject* content = rowsRoot();
    if (!content) return;
    // A copy, because detaching a row changes the parent's own list of children during the loop.
    const std::vector<engine::Transform*> old = content->transform()->children();
    for (engine::Transform* row : old) {
        row->SetParent(nullptr);
        engine::Destroy(row->gameObject());
    }
}

engine::GameObject* JobList::rowsRoot() const { return ChildAt(gameObject(), "Jobs/ScrollView/Viewport/Content"); }

LH_REGISTER_COMPONENT(JobList, t) {
    t.method("SetList", &JobList::SetList);
    t.method("RefreshList", &JobList::RefreshList);
    t.method("CancelSelection", &JobList::CancelSelection);
    t.method("WatchAd", &JobList::WatchAd);
    t.method("GetJobFromAd", &JobList::GetJobFromAd);
    t.method("CancelJob", &JobList::CancelJob);
    t.method("SetCurrentJobMenu", &JobList::SetCurrentJobMenu);
}

}  // namespace game
