// Route guidance of the driving scene: the current job's route laid from the pieces of the
// route library "Navigation" under the route object "NavigationPath", the parking bay at the
// destination, and the measurement of how much of the route has been driven.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/app/debug.h"
#include "engine/assets/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "game/scene/navigation_path.h"
#include "packages/spline/spline.h"

namespace game {

using engine::GameObject;
using engine::Transform;

namespace {

constexpr float PickUpDistance = 120;  // a piece without a record is tracked only this near its start
// The nearest point on a spline may never come out at exactly its end, so the last hundredth is
// waived.
constexpr float CompletedShare = 0.99f;

// Pieces with a hyphen in their name are laid but not counted. The total and the driven length
// both use this test, so they cover the same pieces.
bool measured(const Transform* piece) { return piece->gameObject()->name().find('-') == std::string::npos; }

// True when the truck drives the spline from its end to its start: the piece says so, or its name
// contains "enter" in any case, as the arrival pieces' names do.
bool reversed(const Transform* piece) {
    auto* path = piece->gameObject()->GetComponent<NavigationPath>();
    if (path && !path->IsArrowsStraight) return true;
    std::string name = piece->gameObject()->name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("enter") != std::string::npos;
}

void layPiece(const Transform* piece, Transform* route) { engine::Instantiate(piece->gameObject(), route); }

// Every piece under the library's folder that serves the trip, as often as it is listed.
void layServing(const GameObject* library, const std::string& folder, const std::string& from, const std::string& to,
                Transform* route) {
    // A missing folder adds nothing, and a piece without a NavigationPath is not laid.
    Transform* pieces = library->transform()->Find(folder);
    if (!pieces) return;
    for (Transform* piece : pieces->children()) {
        auto* path = piece->gameObject()->GetComponent<NavigationPath>();
        for (int n = path ? path->TimesServing(from, to) : 0; n > 0; --n) layPiece(piece, route);
    }
}

// Puts the bay at the destination's ParkPoint. If the point or the resource is missing this is
// logged and the route stays usable without a bay.
void placeParkSpot(const std::string& to) {
    GameObject* area = SceneObject("Areas/DeliverAreas/" + to);
    Transform* point = area ? area->transform()->Find("ParkPoint") : nullptr;
    GameObject* bay = engine::Resources::Load("ParkSpot");
    if (!point || !bay) {
        engine::Debug::LogError("The parking bay of {} is not placed: {}", to,
                                !bay ? std::string("there is no resource 'ParkSpot'")
                                     : "there is no Areas/DeliverAreas/" + to + "/ParkPoint");
        return;
    }
    // One bay per route: a bay left from laying this route before goes.
    for (Transform* t : area->transform()->children())
        if (t->gameObject()->name() == "ParkSpot(Clone)") engine::Destroy(t->gameObject());
    // Made only after the old bays are gone, because the new one could match the same name.
    engine::Instantiate(bay, point->position(), point->rotation(), area->transform());
}

}  // namespace

// Lowers the flag as well as stopping both routines. CalculateNavigationLength raises it again
// once the new total is known.
void Init::stopMeasuring() {
    _calculatePerc = false;
    if (lengthRoutine_) StopCoroutine(lengthRoutine_);
    if (leftRoutine_) StopCoroutine(leftRoutine_);
    lengthRoutine_ = {};
    leftRoutine_ = {};
}

// Lays a new route when instantiate is true, otherwise only shows the one already laid. Measuring
// starts only for a shown route, so one laid hidden is measured when a later call shows it.
void Init::SetNavigation(bool instantiate, bool setActive) {
    // Drops the progress records; CalculateNavigationLength fills them again from savedPercentage.
    navperc.clear();
    if (!instantiate) {
        if (!_navPath) {
            engine::Debug::LogWarning("There is no route to show: no route has been laid");
            return;
        }
        if (setActive) {
            _navPath->SetActive(true);
            // Ends the earlier measurement first, so two loops never run at once.
            stopMeasuring();
            lengthRoutine_ = StartCoroutine(CalculateNavigationLength());
        }
        return;
    }

    stopMeasuring();
    while (GameObject* old = engine::Scene::Find("NavigationPath")) engine::Destroy(old);
    if (_navPath) engine::Destroy(_navPath.get());  // a hidden route is not found by name
    // Stays null until the new route is complete. If a city piece is missing below, a later
    // request to show the route gets the warning above.
    _navPath = nullptr;

    // The city names form the piece names: a trip from Berlin needs "City/BerlinExit", and its
    // destination needs the matching "Enter" piece.
    const std::string from = Prefs::Job::From, to = Prefs::Job::To;
    GameObject* library = engine::Resources::Load("Navigation");
    Transform* exit = library ? library->transform()->Find("City/" + from + "Exit") : nullptr;
    Transform* enter = library ? library->transform()->Find("City/" + to + "Enter") : nullptr;
    if (!exit || !enter) {
        // The job goes on without guidance rather than leaving half a route behind.
        engine::Debug::LogWarning("No route from {} to {} is laid: the route library 'Navigation' has no {}", from, to,
                                !library ? std::string("pieces at all")
                                         : "City/" + (exit ? to + "Enter" : from + "Exit"));
        return;
    }

    GameObject* route = GameObject::Create("NavigationPath");
    route->transform()->SetPositionAndRotation({0, -2, 0}, engine::Quaternion::Euler(180, 0, 0));
    if (!setActive) route->SetActive(false);
    layPiece(exit, route->transform());
    layPiece(enter, route->transform());
    layServing(library, "Roads", from, to, route->transform());
    layServing(library, "Junction", from, to, route->transform());
    placeParkSpot(to);

    _navPath = route;
    if (setActive) lengthRoutine_ = StartCoroutine(CalculateNavigationLength());
}

// Adds up the lengths of the counted pieces, restores saved progress and then starts the regular
// measuring. The order matters: measure divides by this total and looks up these records.
engine::Routine Init::CalculateNavigationLength() {
    co_await engine::WaitForSeconds(1);
    // The route may have been removed during the wait.
    if (!_navPath) co_return;
    _navPercTotalLength = 0;
    for (Transform* piece : _navPath->transform()->children())
        if (measured(piece))
            if (auto* spline = piece->gameObject()->GetComponent<spline::Spline>())
                _navPercTotalLength += spline->length();
    if (_navPercTotalLength <= 0)
        engine::Debug::LogWarning("The route from {} to {} has no length to measure; its progress stays at 0",
                                  Prefs::Job::From.get(), Prefs::Job::To.get());

    // Pieces saved as completed count again at their recorded length, without the truck having to
    // be near them.
    if (!savedPercentage.empty()) {
        std::vector<NavPercentage> stored = DecodeNavPercentage(savedPercentage);
        navperc.insert(navperc.end(), stored.begin(), stored.end());
    }

    _calculatePerc = true;
    _percTotatlKm = static_cast<float>(Prefs::Job::Km.get());
    if (NavPercImage) {
        NavPercImage->setFillAmount(0);
        NavPercImage->gameObject()->SetActive(true);
    }
    leftRoutine_ = StartCoroutine(CalculateLeftLength());
}

// Measures every 3 seconds, first about 4 seconds after the route is shown. The flag is tested on
// both sides of measure, so lowering it ends the loop.
engine::Routine Init::CalculateLeftLength() {
    while (true) {
        co_await engine::WaitForSeconds(3);
        if (!_calculatePerc) co_return;
        measure();
        if (!_calculatePerc) co_return;
    }
}

// Works out the driven length afresh on each pass instead of adding to the last result. Completed
// pieces give their recorded length, and pieces under way give the share the truck has passed.
void Init::measure() {
    if (!_navPath) return;
    const bool haveTruck = static_cast<bool>(truck);
    const engine::Vector3 at = haveTruck ? truck->transform()->position() : engine::Vector3::zero();
    float finished = 0;
    for (Transform* piece : _navPath->transform()->children()) {
        if (!measured(piece)) continue;
        // Records are matched to pieces by name alone.
        auto record = std::find_if(navperc.begin(), navperc.end(),
                                   [&](const NavPercentage& r) { return r.Name == piece->gameObject()->name(); });
        if (record != navperc.end() && record->Completed) {
            finished += record->Lenght;
            continue;
        }
        auto* spline = piece->gameObject()->GetComponent<spline::Spline>();
        if (!spline || !haveTruck || piece->childCount() == 0) continue;
        const bool back = reversed(piece);
        // The child at the end where the truck comes in: the last one on a reversed piece,
        // otherwise the first.
        Transform* reference = piece->GetChild(back ? piece->childCount() - 1 : 0);
        // NearestFraction gives a point even for a truck far away, so a distant piece would look
        // partly driven. Once a piece has a record the distance no longer matters.
        if (record == navperc.end() && engine::Vector3::Distance(reference->position(), at) >= PickUpDistance) continue;

        // The truck's position is converted to the piece's own space, so the turned and lowered
        // route does not distort the result.
        const float f = spline->NearestFraction(piece->InverseTransformPoint(at));
        // On a reversed piece the share runs backwards: a fraction of 0.25 means 0.75 driven.
        const float c = back ? 1 - f : f;
        if (c <= 0) continue;
        if (record == navperc.end()) {
            navperc.push_back({piece->gameObject()->name(), false, spline->length()});
            // Adding an element may move the vector's storage, so the iterator is taken anew.
            record = navperc.end() - 1;
        }
        // This pass still adds the partial length; from the next one the full recorded length
        // counts.
        if (c >= CompletedShare) record->Completed = true;
        finished += c * spline->length();
    }

    _navPercFinishedLength = finished;
    const float total = _navPercTotalLength;
    // With a total of 2000 and 500 driven this is 100 - 75 = 25 percent. A job of 400 km then
    // shows 400 - 100 = 300 km left. A total of zero gives 0 instead of a division by zero.
    _navYuzde = total > 0 ? 100 - (total - finished) / total * 100 : 0;
    const int kmLeft = static_cast<int>(std::floor(_percTotatlKm - _navYuzde * _percTotatlKm / 100));
    if (engine::Text* text = (isInside ? KMLeftInside : KMLeft).get()) text->SetText(std::to_string(kmLeft) + " KM");
    if (NavPercImage) NavPercImage->setFillAmount(_navYuzde / 100);
}

}  // namespace game
