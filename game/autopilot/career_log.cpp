/*
 * Keeps the running tallies of a career and writes a log line as each event is reported.
 * Deliveries are stored whole, while other totals are plain counters and one shared sum of
 * spending. The closing summary joins these with the level and money held in Prefs at that moment,
 * so started has to run first to set the opening figures.
 */
#include "game/autopilot/career_log.h"

#include <fmt/format.h>

#include "engine/app/debug.h"
#include "game/persistence/prefs.h"

namespace game::autopilot {

namespace {
// The finished text goes to Debug::Log as an argument, so braces inside a name are not read as
// placeholders there.
template <class... A>
void line(fmt::format_string<A...> f, A&&... a) {
    engine::Debug::Log("Autopilot: {}", fmt::format(f, std::forward<A>(a)...));
}
}  // namespace

void CareerLog::started(const std::string& truck, float money, int level, int xp) {
    startMoney_ = money;
    startLevel_ = level;
    line("career goes on with the {} at level {} ({} XP), money {:.0f}", truck, level, xp, money);
}

void CareerLog::jobTaken(const std::string& from, const std::string& to, int km, float reward,
                         const std::string& trailer) {
    ++jobsTaken_;
    line("job taken: {} -> {}, {} km, reward {:.0f}, trailer {}", from, to, km, reward, trailer);
}

void CareerLog::hitched(const std::string& trailer) { line("hitched the {}", trailer); }

// Money and level are read from Prefs here, so the payout must already be booked when this is
// called.
void CareerLog::delivered(const Delivery& d) {
    deliveries_.push_back(d);
    line("delivered {} -> {}, {} km (automatic parking): +{:.0f} money, +{:.1f} XP; now money {:.0f}, level {}, {} jobs",
         d.from, d.to, d.km, d.money, d.xp, Prefs::Money.get(), Prefs::Level.get(),
         Prefs::CompetedJobs.get());
}

void CareerLog::levelUp(int from, int to) {
    // Counts levels, not calls: going from 3 to 5 adds 2.
    levelUps_ += to - from;
    line("level up: {} -> {}", from, to);
}

void CareerLog::service(const std::string& what, float cost) {
    ++services_;
    spent_ += cost;
    line("service: {} for {:.0f}", what, cost);
}

void CareerLog::purchase(const std::string& what, float price) {
    ++purchases_;
    spent_ += price;
    line("bought the {} for {:.0f}", what, price);
}

void CareerLog::rescue(float cost) {
    ++rescues_;
    spent_ += cost;
    line("called the rescue ({:.0f})", cost);
}

void CareerLog::note(const std::string& text) { line("{}", text); }

// Income only: spending never lowers it, and it is 0 before the first delivery.
float CareerLog::paidIn() const {
    float sum = 0;
    for (const Delivery& d : deliveries_) sum += d.money;
    return sum;
}

float CareerLog::xpGained() const {
    float sum = 0;
    for (const Delivery& d : deliveries_) sum += d.xp;
    return sum;
}

// Only builds the text; the caller has to log it. 90 game seconds print as 1.5 min.
std::string CareerLog::summary(float gameSeconds) const {
    return fmt::format(
        "Autopilot summary: {} jobs taken, {} delivered, paid {:.0f} and {:.0f} XP; level {} -> {}, money {:.0f} -> {:.0f}; "
        "{} level-ups, {} services, {} purchases, {} rescues, {:.0f} spent; {:.1f} min of game time",
        jobsTaken_, deliveries_.size(), paidIn(), xpGained(), startLevel_, Prefs::Level.get(), startMoney_,
        Prefs::Money.get(), levelUps_, services_, purchases_, rescues_, spent_, gameSeconds / 60);
}

}  // namespace game::autopilot
