/*
 * Plays the driving job by itself as a state machine, from the menu to a depot, a trailer and the
 * delivery. Update() runs one handler a frame for the current step; handlers press cockpit buttons
 * by their scene path, give paths to driver_ and change step through go(), which resets the step's
 * clocks and try counter. After the handler, a driving step without headway ends in stuck(), which
 * calls the rescue and plans again. If the driving scene goes away, all starts over at Start,
 * which picks the next step from the saved job. The choice of the long way round outlives single
 * steps.
 */
#include "game/autopilot/autopilot.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "game/autopilot/targets.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "packages/vehicle/car_controller.h"

namespace game::autopilot {

using engine::Vector3;

namespace {

constexpr float StuckSeconds = 45;   // of game time with no headway before the rescue is called
constexpr float StandOff = 22;       // metres ahead of the trailer where backing under starts
constexpr float LowFuel = 0.35f, Worn = 0.6f;

// A gauge that is not in the scene reads as full, so a missing dashboard never asks for service.
float gauge(const char* path) {
    auto* image = SceneComponent<engine::Image>(path);
    return image ? image->fillAmount() : 1.0f;
}

}  // namespace

const char* StepName(Step s) {
    switch (s) {
    case Step::Start: return "start";
    case Step::ToDepot: return "to the depot";
    case Step::Board: return "job board";
    case Step::Resume: return "back to the road";
    case Step::Shopping: return "garage";
    case Step::ToTrailer: return "to the trailer";
    case Step::BackUnder: return "backing under the trailer";
    case Step::Hitched: return "hitched";
    case Step::Route: return "following the route";
    case Step::Park: return "parking";
    case Step::Results: return "results";
    case Step::Done: return "done";
    }
    return "?";
}

void Autopilot::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("jobLimit", jobLimit);
    v("buyTrucks", buyTrucks);
}

// An empty reason keeps the change out of the notes, though not out of the debug log. Because
// tries_ is cleared here, a caller that counts tries across steps must save it first and put it
// back afterwards, as toTrailer() and backUnder() do. Going to the step already running is allowed
// and restarts its clocks.
void Autopilot::go(Step next, const std::string& why) {
    if (!why.empty()) log_.note(why);
    engine::Debug::LogDebug(fmt::format("Autopilot: {} -> {} at {:.1f} s", StepName(step_), StepName(next),
                                        engine::Time::time()));
    step_ = next;
    if (next == Step::Board) selected_ = 0;
    // There: the next drive starts with the short way round again.
    if (next == Step::Board || next == Step::BackUnder || next == Step::Park) longWay_ = false, rescuesHere_ = 0;
    inStep_ = inStepReal_ = 0;
    tries_ = 0;
    driver_.clearStuck();
}

bool Autopilot::inDrivingScene() {
    // The driving scene is known by an Init component on the main camera. The search is repeated
    // on each call until it succeeds, and the result is then kept.
    if (!scene_) {
        engine::GameObject* camera = engine::Scene::FindWithTag("MainCamera");
        scene_ = camera ? camera->GetComponent<Init>() : nullptr;
    }
    return scene_ && scene_->isActiveAndEnabled();
}

void Autopilot::Update() {
    // inStep_ stands still while game time is stopped and inStepReal_ does not, so the presses in
    // the menu scene keep their pace at any time scale.
    inStep_ += engine::Time::deltaTime();
    inStepReal_ += engine::Time::unscaledDeltaTime();
    if (step_ != Step::Start && !inDrivingScene()) {
        go(Step::Start);  // the scene changed under us: start over when it is back
        return;
    }
    const bool driving = step_ == Step::ToDepot || step_ == Step::ToTrailer || step_ == Step::Route || step_ == Step::BackUnder;
    // The wait set by stuck() runs down only in driving steps, so one set on the way through
    // Hitched starts to count in Route. The early return also holds back the handler and the check
    // for being stuck.
    if (settle_ > 0 && driving) {
        settle_ -= engine::Time::deltaTime();
        driver_.stand();
        return;
    }
    switch (step_) {
    case Step::Start: start(); break;
    case Step::ToDepot: toDepot(); break;
    case Step::Board: board(); break;
    case Step::Resume: resume(); break;
    case Step::Shopping: shopping(); break;
    case Step::ToTrailer: toTrailer(); break;
    case Step::BackUnder: backUnder(); break;
    case Step::Hitched: hitched(); break;
    case Step::Route: route(); break;
    case Step::Park: park(); break;
    case Step::Results: results(); break;
    case Step::Done: driver_.stand(); break;
    }
    // driving dates from before the handler ran. If the handler changed step, go() has just
    // cleared the stuck time, so the new step is not blamed for the old one.
    if (driving && driver_.stuckFor() > StuckSeconds) stuck();
    // The driver's trace at debug level, every few seconds of game time.
    traceIn_ -= engine::Time::deltaTime();
    if (trace && traceIn_ <= 0) {
        traceIn_ = 0.5f;
        if (vehicle::CarController* cc = driver_.hands.truck()) {
            Vector3 p = cc->transform()->position();
            engine::Debug::LogDebug(fmt::format("Autopilot trace: {} at ({:.1f}, {:.1f}, {:.1f}) {:.1f} km/h gear {}{}{} steer {:.2f}; {}",
                                                StepName(step_), p.x, p.y, p.z, cc->speed, cc->direction < 0 ? "R" : "D",
                                                cc->currentGear, cc->changingGear ? " shifting" : "", cc->steerInput, fmt::join(plan(), "; ")));
            for (const RoadCar& car : TrafficCars())
                if (FlatDistance(car.position, p) < 30)
                    engine::Debug::LogDebug(fmt::format("Autopilot trace:   car at ({:.1f}, {:.1f}) facing ({:.2f}, {:.2f}) {:.1f} km/h",
                                                        car.position.x, car.position.z, car.forward.x, car.forward.z, car.speed));
        }
    }
}

void Autopilot::start() {
    if (!inDrivingScene()) {
        // The menu scene: a name for a new driver, the quality notice, then 开始驾驶.
        if (inStepReal_ > 1) {
            inStepReal_ = 0;
            // The chain stops at the first press that succeeds, so each round presses one button
            // at most and the next screen has over a second to appear.
            CockpitHands::press("UI/EnterName/Bg/Ok") || CockpitHands::press("UI/Quality/Bg/Ok") ||
                CockpitHands::press("UI/Buttons/Play");
        }
        return;
    }
    if (!driver_.hands.bind()) return;
    vehicle::CarController* cc = driver_.hands.truck();
    // With game time stopped nothing is pressed here; the step simply tries again next frame.
    if (!cc || engine::Time::timeScale() == 0) return;
    // The red button of the engine-start sequence, where the platform shows it.
    if (CockpitHands::press("UI/StartEngine")) return;
    if (!cc->engineRunning) {
        if (inStep_ > 3) CockpitHands::press("UI/OtherButtons/StartEngine");
        return;
    }
    if (!started_) {
        // start() is entered again after each change of scene, but the log gets its opening entry
        // once.
        started_ = true;
        log_.started(Prefs::CurrentTruck, Prefs::Money, Prefs::Level, Prefs::Xp);
    }
    // JobID 0 means no job. A job with the trailer coupled goes on at Hitched, a job without it at
    // ToTrailer, and no job leads to a depot.
    if (Prefs::Job::JobID != 0 && Prefs::IsTrailerContacted) {
        jobFrom_ = Prefs::Job::From;
        jobTo_ = Prefs::Job::To;
        go(Step::Hitched, fmt::format("on with the job {} -> {}", jobFrom_, jobTo_));
    } else if (Prefs::Job::JobID != 0) {
        jobFrom_ = Prefs::Job::From;
        jobTo_ = Prefs::Job::To;
        go(Step::ToTrailer, fmt::format("on with the job {} -> {}: the trailer waits", jobFrom_, jobTo_));
    } else {
        planDepot();
    }
}

// Damage comes before fuel: with both gauges low only "Repair" is asked for, and fuel has to wait
// for a later call. When nothing is needed, station is left as it was.
bool Autopilot::wantsService(std::string& station) const {
    if (gauge("UI/DashBoard/TruckDamage/Radial") < Worn) station = "Repair";
    else if (gauge("UI/DashBoard/Fuel/Radial") < LowFuel) station = "Gas";
    else return false;
    return true;
}

void Autopilot::planDepot() {
    vehicle::CarController* cc = driver_.hands.truck();
    if (!cc) return;
    Vector3 here = cc->transform()->position();
    city_ = NearestCity(here);
    std::vector<Vector3> points{here};
    // Each leg starts where the last one ended, so via() must be called in driving order: the
    // service station first, then the depot.
    auto via = [&points, this](Vector3 to) {
        for (const Vector3& p : AroundTheCentre(points.back(), to, longWay_)) points.push_back(p);
        points.push_back(to);
    };
    std::string station;
    Vector3 stop;
    stops_.clear();
    // (not in the first seconds, while the gauges still sweep up to their readings)
    if (engine::Time::time() > 20 && wantsService(station) && StationPoint(city_, station, stop)) {
        via(stop);
        stops_.push_back(station);
    }
    Vector3 depot;
    if (!DepotPoint(city_, depot)) {
        // Done only stands still, so the autopilot stays stopped until the driving scene goes away
        // and Start runs again.
        go(Step::Done, "no depot in " + city_ + ": the autopilot stops");
        return;
    }
    via(depot);
    target_ = city_ + " depot";
    driver_.follow(Path(points));
    go(Step::ToDepot);
}

// A station's prompt on the screen: pay for the service we came for and drive on.
bool Autopilot::serviceOffer() {
    // True means the prompt has the truck for this frame, and the caller must return without
    // driving.
    if (!CockpitHands::shown("UI/RepairGas")) return false;
    // A station we only pass: drive on, and the prompt goes as we leave its forecourt.
    // (Not in the first seconds, while the gauges still sweep up to their readings.)
    std::string wanted;
    if (stops_.empty() && !(engine::Time::time() > 20 && wantsService(wanted))) return false;
    vehicle::CarController* cc = driver_.hands.truck();
    driver_.stand();
    // Still rolling: keep braking and look again next frame, so that payment happens at a
    // standstill.
    if (cc && cc->speed > 1) return true;
    // The fee is taken from the change in Money across the press: 500 before and 380 after is
    // logged as 120.
    const float before = Prefs::Money;
    // Worked out before paying, since payment may fill the gauge. It takes both a damage reading
    // below full and a prompt that speaks of repair; anything else is logged as fuel.
    const bool repair = gauge("UI/DashBoard/TruckDamage/Radial") < 0.999f &&
                        SceneObject("UI/RepairGas/Bg/Text") &&
                        SceneComponent<engine::Text>("UI/RepairGas/Bg/Text")->text.find("修理") != std::string::npos;
    if (CockpitHands::press("UI/RepairGas/Bg/Pay")) log_.service(repair ? "repair" : "fuel", before - Prefs::Money);
    else SetActiveAt(SceneObject("UI"), "RepairGas", false);
    // The stop counts as done whether it was paid or the prompt was closed, so the truck does not
    // ask for it again on this trip.
    if (!stops_.empty()) stops_.erase(stops_.begin());
    return true;
}

void Autopilot::toDepot() {
    if (serviceOffer()) return;
    vehicle::CarController* cc = driver_.hands.truck();
    if (!cc) return;
    if (CockpitHands::shown("UI/ShowJobList")) {
        driver_.stand();
        if (cc->speed < 1 && CockpitHands::press("UI/ShowJobList/Bg/Yes")) go(Step::Board);
        return;
    }
    // The first two arrivals without a question drive the loop below; the third opens the pause
    // menu and goes to the job board from there.
    if (driver_.driveForward(35) && inStep_ > 2) {
        // At the marker without the question: out of the yard and in again, and then the
        // board from the menu's profile page (查看货运任务), as a player would.
        if (++tries_ > 2) {
            CockpitHands::press("UI/Pause");
            go(Step::Board, "the depot of " + city_ + " does not ask: the job board from the menu");
            return;
        }
        Vector3 depot;
        DepotPoint(city_, depot);
        Vector3 here = cc->transform()->position();
        // 45 m from the depot towards the city centre: with the depot at x = 0 and the centre at x
        // = 300, the truck drives out to x = 45 and back.
        Vector3 away = depot + (CityCentre(city_) - depot).normalized() * 45.0f;
        int keep = tries_;
        driver_.follow(Path({here, away, depot}));
        // Starts the two-second guard above afresh, so the arrival just handled is not counted
        // twice.
        inStep_ = 0;
        tries_ = keep;
    }
}

void Autopilot::resume() {
    driver_.stand();
    // A stopped or slowed game means a menu may still be open; the next drive is planned once time
    // runs at full speed.
    if (engine::Time::timeScale() < 1) return;
    if (Prefs::Job::JobID != 0) go(Step::ToTrailer);
    else planDepot();
}

void Autopilot::toTrailer() {
    vehicle::CarController* cc = driver_.hands.truck();
    Coupling trailer;
    if (!cc || !TrailerCoupling(trailer)) {
        driver_.stand();
        // Ten seconds are allowed for the trailer to appear; after that Start reads the saved job
        // again.
        if (inStep_ > 10 && Prefs::Job::JobID != 0) go(Step::Start, "the job's trailer is nowhere: starting over");
        return;
    }
    if (Prefs::IsTrailerContacted) {
        go(Step::Hitched);
        return;
    }
    // True on the first frame after go(), when inStep_ is one frame long (0.02 < 0.03), and false
    // on the next (about 0.04). The approach is thus laid anew on entry even if the driver still
    // holds an old path.
    if (driver_.path().empty() || inStep_ < engine::Time::deltaTime() * 1.5f) {
        target_ = "the trailer";
        driver_.follow(ApproachToTrailer(cc->transform()->position(), trailer, StandOff, longWay_));
    }
    if (driver_.driveForward(18)) {
        Coupling own;
        TruckCoupling(cc->gameObject(), own);
        // Back the coupling straight along the trailer's line, a little past its pin.
        float from = (own.point - trailer.point).magnitude();
        int keep = tries_;
        go(Step::BackUnder);
        tries_ = keep;
        // The path starts on the trailer's line, as far from the pin as the truck's coupling is
        // now, and ends 1 m behind it. At 22 m that makes 23 m of reversing, which straightens out
        // a small sideways error.
        driver_.follow(Path({trailer.point + trailer.forward * from, trailer.point - trailer.forward * 1.0f}));
    }
}

void Autopilot::backUnder() {
    vehicle::CarController* cc = driver_.hands.truck();
    if (!cc) return;
    if (CockpitHands::shown("UI/Controls/ConnectTrailer")) {
        driver_.stand();
        // The step ends only once the game itself reports the trailer coupled; until then the
        // press is repeated next frame.
        if (cc->speed < 0.3f && CockpitHands::press("UI/Controls/ConnectTrailer") && Prefs::IsTrailerContacted) {
            log_.hitched(Prefs::Job::Name);
            go(Step::Hitched);
        }
        return;
    }
    Coupling own;
    TruckCoupling(cc->gameObject(), own);
    Path::Place p = driver_.path().Project(own.point);
    // More than 1.2 m to the side with under 6 m left is too late to correct, so the attempt ends
    // before the path does.
    const bool off = std::fabs(p.offset) > 1.2f && driver_.left() < 6;
    if (driver_.driveBackward(4) || off) {
        // Missed the pin: pull forward and line up again.
        int again = tries_ + 1;
        // Every third miss is noted (3, 6, 9), which keeps a long struggle from filling the log.
        go(Step::ToTrailer, again % 3 == 0 ? fmt::format("missed the trailer's pin {} times", again) : "");
        tries_ = again;
        // An empty path makes toTrailer() lay a new approach from where the truck now stands.
        driver_.follow(Path());
    }
}

void Autopilot::hitched() {
    driver_.stand();
    Path route = LaidRoute(longWay_);
    if (route.empty()) {
        // The route may not be laid yet when the trailer is coupled, so an empty one is an error
        // only after 10 s.
        if (inStep_ > 10) go(Step::Done, "the job shows no route: the autopilot stops");
        return;
    }
    jobFrom_ = Prefs::Job::From;
    jobTo_ = Prefs::Job::To;
    target_ = jobTo_ + " delivery bay";
    driver_.follow(std::move(route));
    go(Step::Route);
}

void Autopilot::route() {
    if (serviceOffer()) return;
    if (CockpitHands::shown("UI/Autopark")) {
        go(Step::Park);
        // Run at once, so the truck brakes in the same frame in which the prompt appears.
        park();
        return;
    }
    if (!Prefs::IsTrailerContacted) {
        go(Step::ToTrailer, "the trailer came off: back to it");
        return;
    }
    // The counter comes last in the chain, so it counts only frames spent at the end without a
    // prompt. Comparing with == writes the note once, at the 200th such frame, about 3 s at 60
    // frames a second.
    if (driver_.driveForward(80) && inStep_ > 1 && !CockpitHands::shown("UI/Autopark") && ++tries_ == 200)
        log_.note("at the end of the route and no parking prompt");
}

void Autopilot::park() {
    vehicle::CarController* cc = driver_.hands.truck();
    driver_.stand();
    if (!cc || cc->speed > 0.5f) return;
    // Saved before the button is pressed, because finishing the job may change these values. They
    // are taken again on each frame until the press succeeds.
    moneyBefore_ = Prefs::Money;
    levelBefore_ = Prefs::Level;
    jobKm_ = Prefs::Job::Km;
    rewardBefore_ = Prefs::Job::Reward;
    cargoBefore_ = Prefs::TrailerDamage;
    if (CockpitHands::press("UI/Autopark/Bg/Button")) go(Step::Results);
}

void Autopilot::stuck() {
    driver_.clearStuck();
    driver_.stand();
    const float before = Prefs::Money;
    vehicle::CarController* cc = driver_.hands.truck();
    // Taken before the rescue, which may move the truck: what follows is judged by the place where
    // it got stuck.
    const Vector3 at = cc ? cc->transform()->position() : Vector3{};
    // The first press has to open the rescue window before its Yes can be pressed; if either
    // fails, the window is closed again.
    if (!CockpitHands::press("UI/Rescue") || !CockpitHands::press("UI/RescueMenu/Window/Yes")) {
        CockpitHands::press("UI/RescueMenu/Window/Close");
        log_.note("stuck, and the rescue cannot be called");
        return;
    }
    log_.rescue(before - Prefs::Money);
    const Vector3 centre = CityCentre(NearestCity(at));
    log_.note(fmt::format("stuck {} at ({:.0f}, {:.0f}), {:.0f} m from the middle of {}", StepName(step_), at.x, at.z,
                          FlatDistance(at, centre), NearestCity(at)));
    // Stuck again where the last rescue came: the same way in would end the same way.
    rescuesHere_ = FlatDistance(at, lastRescue_) < 80 ? rescuesHere_ + 1 : 1;
    lastRescue_ = at;
    if (rescuesHere_ >= 2) {
        longWay_ = !longWay_;
        // The second rescue in one place waits 20 s, the third 40 s, and from the sixth on the
        // limit of 90 s holds. The way round flips each time, so the third tries the first way
        // again.
        settle_ = std::min(20.0f * float(rescuesHere_ - 1), 90.0f);  // longer each time it does not help
        log_.note(fmt::format("stuck again near ({:.0f}, {:.0f}): a wait, then the other way round", at.x, at.z));
    }
    // The old path no longer fits, so no step simply carries on: Hitched lays the delivery route
    // again, planDepot() builds a new trip, and a miss while reversing goes back to the approach.
    if (step_ == Step::Route) go(Step::Hitched);
    else if (step_ == Step::ToDepot) planDepot();
    else go(Step::ToTrailer);
}

// Update() also joins these lines into the trace.
std::vector<std::string> Autopilot::plan() const {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("Autopilot: {} -> {}", StepName(step_), target_));
    const Path& p = driver_.path();
    if (!p.empty())
        lines.push_back(fmt::format("route {:.0f}/{:.0f} m, aim ({:.0f}, {:.0f}), want {:.0f} km/h", driver_.progress(),
                                    p.length(), driver_.aim().x, driver_.aim().z, driver_.wantedSpeed()));
    if (driver_.gapAhead() < 200) lines.push_back(fmt::format("car ahead {:.0f} m", driver_.gapAhead()));
    if (driver_.passBy() > 0.1f) lines.push_back(fmt::format("keeping {:.1f} m right of a car coming", driver_.passBy()));
    lines.push_back(fmt::format("delivered {}, money {:.0f}, level {}", delivered(), Prefs::Money.get(),
                                Prefs::Level.get()));
    return lines;
}

void Autopilot::OnApplicationQuit() {
    // A second quit call must not write the summary again.
    if (summarised_) return;
    summarised_ = true;
    engine::Debug::Log("{}", log_.summary(float(engine::Time::time())));
}

LH_REGISTER_COMPONENT(Autopilot, t) {}

}  // namespace game::autopilot
