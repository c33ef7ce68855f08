// The career reported after a delivery: scores, achievements confirmed before their flags
// are set, nothing while signed out.
#include <gtest/gtest.h>

#include "engine/settings/settings.h"
#include "game/online/social_ts.h"
#include "game/persistence/keys.h"
#include "game/persistence/prefs.h"
#include "packages/gameservices/game_services.h"
#include "tests/support/fixture.h"

namespace {

using engine::Settings;
using game::Prefs;
namespace Keys = game::Keys;

// Checks which career flags SocialTs sets, reading them back as one string whose positions follow
// this table, so reordering it changes the meaning of the expected strings. The order of a test is
// sign in, store career figures, call SocialTs, then step until the services have answered.
const char* const CareerFlags[] = {
    Keys::OnTheRoadReported,   Keys::EnthusiasticReported, Keys::WorkaholicReported, Keys::NewbieDriverReported,
    Keys::Traveler2Reported,   Keys::KingOfTheRoadsReported, Keys::BeginnerReported, Keys::Trucker2Reported,
    Keys::ExpertReported,      Keys::BusinessmanReported,  Keys::WealthyReported,
};

class SocialTsTest : public testing_support::EngineTest {
protected:
    gameservices::GameServices& services = gameservices::GameServices::Instance();
    void signIn() {
        services.Authenticate([](bool) {});
        step(2);
    }
    // The flags set, in table order, as a string of 0 and 1.
    static std::string flags() {
        std::string s;
        for (const char* f : CareerFlags) s += Settings::GetInt(f) == 1 ? '1' : '0';
        return s;
    }
};

TEST_F(SocialTsTest, DueAchievementsAreFlaggedOnlyOnceConfirmed) {
    struct Case {
        int jobs, km, level;
        float earnt;
        const char* flagged;
    };
    // The second row sits just under two limits: 999 km and 199999 earnt flag nothing, while 1000
    // and 200000 in the third row do.
    const Case cases[] = {
        {1, 0, 1, 0, "10000000000"},
        {20, 999, 2, 199999, "11000000000"},
        {50, 1000, 3, 200000, "11110010010"},
        {1, 10000, 12, 500000, "10011111111"},
    };
    signIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flagged);
        // Flags stay set once confirmed, so without this reset the last row, with one job, would
        // still show those earned by 50 jobs.
        for (const char* f : CareerFlags) Settings::SetInt(f, 0);
        Prefs::CompetedJobs = c.jobs;
        Prefs::DistanceDriven = c.km;
        Prefs::Level = c.level;
        Prefs::MoneyEarnt = c.earnt;
        game::SocialTs(false);
        EXPECT_EQ(flags(), "00000000000") << "nothing is flagged before the services answer";
        step(2);
        EXPECT_EQ(flags(), c.flagged);
    }
}

TEST_F(SocialTsTest, FailedReportComesDueAgainAfterTheNextDelivery) {
    signIn();
    Prefs::CompetedJobs = 1;
    Settings::SetBool(gameservices::kFailReportsSetting, true);
    game::SocialTs(false);
    step(2);
    // The flag stays 0 after a failed report, and that is what makes the next call try again.
    EXPECT_EQ(Settings::GetInt(Keys::OnTheRoadReported), 0);
    Settings::SetBool(gameservices::kFailReportsSetting, false);
    game::SocialTs(true);  // the Android identifiers reach the same achievements
    step(2);
    EXPECT_EQ(Settings::GetInt(Keys::OnTheRoadReported), 1);
}

TEST_F(SocialTsTest, SignedOutReportsNothingAndTheAchievementsStayDue) {
    Prefs::CompetedJobs = 1;
    Prefs::Level = 12;
    game::SocialTs(false);
    step(2);
    EXPECT_EQ(flags(), "00000000000");
    signIn();
    game::SocialTs(false);
    step(2);
    // One job sets the first position, and level 12 sets the three level achievements, Beginner,
    // Trucker2 and Expert.
    EXPECT_EQ(flags(), "10000011100");
}

}  // namespace
