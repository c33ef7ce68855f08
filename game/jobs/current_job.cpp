// The current job on the Navigation page: route, progress, distance left, cargo condition
// and reward, and the tractor marker on the menu's route map at the job's progress.
#include <cmath>
#include <cstdlib>

#include "engine/app/debug.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/cockpit/scene_calls.h"
#include "game/cockpit/scene_paths.h"
#include "game/jobs/job_list.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"
#include "game/scene/init.h"

namespace game {

namespace {

// Subtracted from a pin's world position to get the orbit values: a pin at x 17200 gives 17200 -
// 17000 = 200.
constexpr float MapOffsetX = 17000, MapOffsetY = 332;  // map x/z to the map camera mount's pan
const engine::Color White(1, 1, 1, 1);
const engine::Color Here(83 / 255.0f, 1, 0, 1);

// A label that is not found is passed over, so one absent label does not stop the rest of the page
// from filling.
void setText(const engine::GameObject* root, const std::string& path, const std::string& text) {
    if (auto* label = ComponentAt<engine::Text>(root, path)) label->SetText(text);
}

// An empty city gives null at once; otherwise the path would end at the Pins folder and name no
// pin.
engine::GameObject* pin(const std::string& city) {
    return city.empty() ? nullptr : SceneObject("Assets/MenuNavigation/Canvas/Pins/" + city);
}

// A pin's place on the map: the map's canvas may not have been laid out yet while the map
// is hidden.
engine::Vector3 placeOf(engine::GameObject* pin) {
    // The pin must not be null here; callers test it first.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(pin->transform())) rect->applyLayoutFromRoot();
    return pin->transform()->position();
}

}  // namespace

void JobList::Start() { findTractor(); }

void JobList::OnEnable() { SetCurrentJobMenu(); }

void JobList::findTractor() {
    engine::GameObject* marker = SceneObject("Assets/MenuNavigation/Tractor");
    tractor = marker;
    sc = marker ? marker->GetComponent<spline::SplineController>() : nullptr;
}

// Rebuilds the whole page from the saved job. It first resets what an earlier job may have left on
// the map, then takes either the no-job branch, which returns early, or the job branch, which
// picks the route and arms Update to place the tractor marker.
void JobList::SetCurrentJobMenu() {
    // OnEnable can run before Start, so the marker may not have been looked up yet.
    if (!tractor) findTractor();
    if (tractor) {
        tractor->SetActive(false);
        // The marker's place before the spline moves it; Update compares against this to tell when
        // it has been placed.
        tracPos = tractor->transform()->position();
    }
    orbitNav = ComponentAt<OrbitMap>(gameObject(), "Nav/RawImage");
    if (orbitNav) {
        // A starting view, kept only when the pins needed to centre the map below are not found.
        orbitNav->distance = 70;
        orbitNav->m_orbitX = 1039;
        orbitNav->m_orbitY = -1065;
    }
    // Each pin goes back to a plain white dot, which clears the previous destination mark and the
    // previous city's colour before the new ones are set.
    if (engine::GameObject* pins = SceneObject("Assets/MenuNavigation/Canvas/Pins"))
        for (engine::Transform* p : pins->transform()->children()) {
            SetActiveAt(p->gameObject(), "To", false);
            SetActiveAt(p->gameObject(), "Image", true);
            if (auto* dot = ComponentAt<engine::Image>(p->gameObject(), "Image")) dot->color = White;
        }
    const std::string city = Prefs::CurrentCity;
    if (auto* dot = ComponentAt<engine::Image>(pin(city), "Image")) dot->color = Here;

    auto* perc = ComponentAt<engine::Slider>(gameObject(), "Panel/CurrentJob/Perc");
    engine::GameObject* kmLabel = ChildAt(gameObject(), "Panel/CurrentJob/Perc/Fill Area/Fill/Km");
    engine::GameObject* navs = SceneObject("Assets/MenuNavigation/Navs");

    // JobID 0 means there is no job; offers are numbered from 1 for that reason.
    if (Prefs::Job::JobID.get() == 0) {
        SetActiveAt(gameObject(), "Panel/NoJob", true);
        SetActiveAt(gameObject(), "Panel/CurrentJob", false);
        if (perc) perc->setValue(0);
        if (kmLabel) kmLabel->SetActive(false);
        if (tractor) tractor->SetActive(false);
        // Stops an Update still waiting from an earlier job, which would otherwise show the marker
        // again.
        _update = false;
        if (navs)
            for (engine::Transform* route : navs->transform()->children()) route->gameObject()->SetActive(false);
        setText(SceneObject("UI/DashBoard/BottomBg"), "CurrentJob", "");
        if (engine::GameObject* here = pin(city); here && orbitNav) {
            orbitNav->m_orbitX = placeOf(here).x - MapOffsetX;
            orbitNav->m_orbitY = placeOf(here).z - MapOffsetY;
            orbitNav->distance = 50;
        }
        return;
    }

    const std::string from = Prefs::Job::From, to = Prefs::Job::To;
    isDirectionCorrect = false;
    spline::Spline* route = nullptr;
    if (navs)
        for (engine::Transform* line : navs->transform()->children()) {
            const std::string& name = line->gameObject()->name();
            // A line belongs to the job when its name holds both cities, in either order, so one
            // line serves both directions. If the name starts with the origin the job runs Forward
            // along it, otherwise Backward.
            const bool ours = name.find(to) != std::string::npos && name.find(from) != std::string::npos;
            line->gameObject()->SetActive(ours);
            if (!ours) continue;
            route = line->gameObject()->GetComponent<spline::Spline>();
            if (name.starts_with(from)) isDirectionCorrect = true;
        }
    SetActiveAt(pin(to), "To", true);
    SetActiveAt(pin(to), "Image", false);
    if (sc && route) sc->setSpline(route);
    engine::GameObject* toPin = pin(to);
    engine::GameObject* fromPin = pin(from);
    // Centres the view halfway between the two pins: with x at 17100 and 17300 the middle is
    // 17200, and the orbit value is 200.
    if (orbitNav && toPin && fromPin) {
        orbitNav->m_orbitX = (placeOf(toPin).x + placeOf(fromPin).x) * 0.5f - MapOffsetX;
        orbitNav->m_orbitY = (placeOf(toPin).z + placeOf(fromPin).z) * 0.5f - MapOffsetY;
        orbitNav->distance = 50;
    }
    if (sc) sc->setDirection(isDirectionCorrect ? spline::MoveDirection::Forward : spline::MoveDirection::Backward);

    Init* init = SceneController();
    // Progress in percent, taken as 0 when there is no scene controller.
    const float p = init ? init->_navYuzde : 0;
    const int km = Prefs::Job::Km;
    if (perc) perc->setValue(p);
    // Distance left, rounded down: 400 km at 25 percent gives 400 - 4 * 25 = 300 KM.
    setText(gameObject(), "Panel/CurrentJob/Perc/Fill Area/Fill/Km",
            std::to_string(static_cast<int>(std::floor(km - km / 100.0f * p))) + " KM");
    if (kmLabel) kmLabel->SetActive(p >= 15);
    // Progress as a fraction of the spline, counted from its far end when driving backward: 25
    // percent gives 0.25 forward and |1 - 0.25| = 0.75 backward.
    pos = std::fabs((isDirectionCorrect ? 0.0f : 1.0f) - p / 100);
    // Without a route line there is nowhere to put the marker: it stays hidden.
    _update = sc && route;

    SetActiveAt(gameObject(), "Panel/NoJob", false);
    SetActiveAt(gameObject(), "Panel/CurrentJob", true);
    // The cargo picture comes from the garage catalogue, by the first trailer whose name equals
    // the job's.
    if (engine::GameObject* garage = ChildAt(gameObject()->transform()->parent()->gameObject(), "Garage/Garage"))
        if (auto* catalogue = garage->GetComponent<TruckList>())
            for (const TruckList::Truck& t : catalogue->Trailers)
                if (t.Name == Prefs::Job::Name.get()) {
                    if (auto* picture = ComponentAt<engine::Image>(gameObject(), "Panel/CurrentJob/Trailer"))
                        picture->sprite = t.Image;
                    break;
                }

    const float reward = Prefs::Job::Reward;
    setText(gameObject(), "Panel/CurrentJob/Path", EngToCn(from) + " 前往" + EngToCn(to));
    setText(gameObject(), "Panel/CurrentJob/Reward/Value", TsTools::MoneyStr(reward));
    setText(gameObject(), "Panel/CurrentJob/Km/Value", std::to_string(km) + " KM");
    // TrailerDamage holds the condition left, not the harm done: 1 shows as 0 percent and 0.75 as
    // 25 percent.
    setText(gameObject(), "Panel/CurrentJob/CargoDamage/Value",
            "% " + std::to_string(100 - static_cast<int>(std::floor(Prefs::TrailerDamage * 100))));
    // Reward per km, cut to whole units; a job with no distance shows 0 instead of dividing by
    // zero.
    setText(gameObject(), "Panel/CurrentJob/KMP/Value",
            "$ " + std::to_string(km > 0 ? static_cast<long long>(reward / static_cast<float>(km)) : 0LL));
    // The fee quoted for cancelling is a fifth of the reward: 1000 for a job worth 5000.
    setText(gameObject(), "Panel/CurrentJob/Warn/Sure/Text",
            "您想取消这份工作吗？ \r\n这需要付出违约金" + TsTools::MoneyStr(reward / 5) + "。");
    setText(SceneObject("UI/DashBoard/BottomBg"), "CurrentJob", "前往: " + EngToCn(to) + ", " + TsTools::MoneyStr(reward));
}

// Runs only between SetCurrentJobMenu and the marker's first move. Each frame sets the spline
// position and nudges it slightly in the driving direction, so that a marker already standing at
// the right place still comes to differ from tracPos. Once it differs, the marker is shown and the
// work stops.
void JobList::Update() {
    if (!_update || !sc || !tractor) return;
    sc->setInitialPosition(pos);
    pos += isDirectionCorrect ? 0.00001f : -0.00001f;
    newTracPos = tractor->transform()->position();
    if (newTracPos != tracPos) {
        tractor->SetActive(true);
        _update = false;
    }
}

}  // namespace game
