#pragma once
// The built-in driver that plays whole careers ("--autopilot"). It plays as a player: it
// reads the scene, the texts and the store, and acts only through the cockpit's wheel,
// pedals and buttons, the prompts, the in-game menu and its pages. The career goes: at the
// nearest depot take the best job the player may take, hitch its trailer, follow the route,
// park with the parking prompt's automatic parking, take the payout and continue; fuel and repairs at the depot when low, the next
// truck when the money allows, the rescue when stuck for long.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/autopilot/career_log.h"
#include "game/autopilot/driver.h"

namespace game {
class Init;
}

namespace game::autopilot {

enum class Step { Start, ToDepot, Board, Resume, Shopping, ToTrailer, BackUnder, Hitched, Route, Park, Results, Done };
const char* StepName(Step s);

class Autopilot : public engine::Component {
public:
    int jobLimit = 0;         // deliveries before the game is asked to quit; 0 plays on
    bool buyTrucks = true;
    bool trace = false;       // a debug line every few seconds of game time: where, how fast, what next

    Step step() const { return step_; }
    const CareerLog& log() const { return log_; }
    int delivered() const { return int(log_.deliveries().size()); }
    // The target and plan, for the developer overlay (F3).
    std::vector<std::string> plan() const;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    void go(Step next, const std::string& why = "");
    bool inDrivingScene();
    void start();
    void toDepot();
    void board();
    void resume();
    void shopping();
    void toTrailer();
    void backUnder();
    void hitched();
    void route();
    void park();
    void results();
    void stuck();
    bool serviceOffer();
    bool wantsService(std::string& station) const;
    void planDepot();
    bool nextTruck(std::string& name, float& price) const;

    Step step_ = Step::Start;
    engine::Handle<Init> scene_;  // the driving scene's controller, while that scene runs
    Driver driver_;
    CareerLog log_;
    float inStep_ = 0;      // game seconds in this step
    float inStepReal_ = 0;  // unscaled seconds (the menu stops the clock)
    int tries_ = 0;
    bool started_ = false, summarised_ = false;
    std::string city_, target_;
    std::vector<std::string> stops_;   // stations still to call at before the depot
    float moneyBefore_ = 0, rewardBefore_ = 0, cargoBefore_ = 1;
    int levelBefore_ = 1;
    std::string jobFrom_, jobTo_;
    int jobKm_ = 0;
    int refreshes_ = 0;
    int selected_ = 0;
    float traceIn_ = 0;  // the board's row clicked last
    std::string shoppingFor_;
    std::vector<std::string> unbuyable_;  // what the garage would not sell us: not tried again
    bool logged_ = false;
    // A rescue that lands us back in the same jam is not tried the same way again: the
    // plazas are taken the other way round, after a wait for the traffic to clear.
    engine::Vector3 lastRescue_{1e9f, 0, 1e9f};
    int rescuesHere_ = 0;
    bool longWay_ = false;
    float settle_ = 0;  // game seconds still to stand before driving on
};

}  // namespace game::autopilot
