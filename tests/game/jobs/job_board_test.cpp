// The job board on the game's own Navigation page: the depot opening it, the offer made
// from the city's slots and the catalogue, its rows, the selection with its route preview,
// the refresh countdown on real time, and damaged slots or catalogues.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/math/random.h"
#include "engine/ui/rect_transform.h"
#include "game/menu/menu_change.h"
#include "game/persistence/ts_tools.h"
#include "tests/game/jobs/board_scene.h"

namespace jobs_test {
namespace {

using Cities = game::Custom::Cities;

// Builds job offers and reads them back from places that must agree: the list in board->jobs, the
// row objects on the page, and the route and pins on the map. Tests set the inputs first (level
// and city in Prefs, the zone's slots, the trailer catalogue) and then call SetList, RefreshList
// or openFromDepot, because an offer is fixed once built. SetList keeps the offer while the city
// is unchanged unless canRefresh is raised; RefreshList replaces it. Opening also selects job 1,
// so later selection checks start from there.
TEST_F(BoardScene, YesAtTheDepotOpensTheMenuOnTheNavigationPageWithTheClockStoppedAndJobOneSelected) {
    game::SetActiveAt(game::SceneObject("UI"), "ShowJobList", true);
    GameObject* panel = game::SceneObject("UI/SettingsPanel");
    game::SetActiveAt(panel, "Garage", true);  // the page the player left the menu on
    openFromDepot();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(game::SceneObject("UI/ShowJobList")->activeSelf());
    for (const char* page : {"Settings", "Controls", "Garage"}) EXPECT_FALSE(game::ChildAt(panel, page)->activeSelf()) << page;
    EXPECT_TRUE(nav->activeSelf());
    auto* navTab = game::ComponentAt<Image>(panel, "Header/Navigation");
    EXPECT_EQ(navTab->color.a, 1) << "the Navigation tab is marked";
    EXPECT_TRUE(game::ChildAt(nav, "Jobs")->activeSelf());
    EXPECT_FALSE(game::ChildAt(nav, "Panel")->activeSelf());

    ASSERT_EQ(board->jobs.size(), zone->jobs.size());
    ASSERT_EQ(rows().size(), zone->jobs.size());
    EXPECT_TRUE(highlighted(row(1)));
    for (int id = 2; id <= 6; ++id) EXPECT_FALSE(highlighted(row(id))) << id;
    EXPECT_TRUE(takeButton()->interactable);
    const std::string to = board->jobs[0].To;
    EXPECT_EQ(shownRoutes().size(), 1u);
    EXPECT_NE(shownRoutes()[0].find(to), std::string::npos);
    EXPECT_TRUE(mapPart("Canvas/Pins/" + to + "/To")->activeSelf());
    EXPECT_FALSE(mapPart("Canvas/Pins/" + to + "/Image")->activeSelf());
    EXPECT_FALSE(game::ChildAt(nav, "Jobs/Header/Block")->activeSelf()) << "no countdown on arrival";
    // The offer built on opening counts as the first refresh, but unlike one asked for through
    // RefreshList it starts no countdown.
    EXPECT_EQ(board->refreshedTime, 1);
    EXPECT_EQ(std::count(hostCalls.begin(), hostCalls.end(), "ChaPing"), 1) << "the menu's interstitial, once";
}

TEST_F(BoardScene, AnOfferPairsEachSlotWithATrailerDrawnAfterAnUnusedFirstDraw) {
    Prefs::Level = 3;  // three trailers are in reach
    slots({{Cities::Leipzig, 190}, {Cities::Prague, 350}});
    constexpr std::uint64_t seed = 99;
    // Seeding twice with the same value lets the test learn the board's first draw and then rewind
    // the generator, so that SetList makes the same draw. This holds only while SetList calls
    // Range(0, 3) before any other use of the generator. The integer upper bound is exclusive, so
    // the result is 0, 1 or 2.
    Random::InitState(seed);
    const int unused = Random::Range(0, 3);
    Random::InitState(seed);
    board->SetList();
    ASSERT_EQ(board->jobs.size(), 2u);
    std::set<std::string> drawn;
    for (std::size_t i = 0; i < board->jobs.size(); ++i) {
        const auto& job = board->jobs[i];
        SCOPED_TRACE(job.To);
        EXPECT_EQ(job.JobID, static_cast<int>(i) + 1);
        EXPECT_EQ(job.From, "Berlin");
        EXPECT_EQ(job.To, game::Custom::CityName(zone->jobs[i].City)) << "the zone keeps the shuffled order";
        EXPECT_EQ(job.Km, zone->jobs[i].Km);
        // With the unused trailer ruled out, two of the three remain for two slots, which is why
        // both names must still differ at the end.
        EXPECT_NE(job.Name, catalogue->Trailers[static_cast<std::size_t>(unused)].Name) << "the first draw is not a job's";
        const auto* trailer = catalogue->GetTruckByName(job.Name);
        ASSERT_NE(trailer, nullptr);
        EXPECT_EQ(job.RequiredLevel, trailer->Level);
        EXPECT_EQ(job.TrailerSprite.get(), trailer->Image.get());
        // The rate lies between 8 and 12.1 for each kilometre and grows by a fiftieth for each
        // trailer level. A 190 km job with a level 2 trailer has a share of 1.04 and pays from
        // 1580.8 to about 2391. The 0.01 absorbs float rounding.
        const float km = static_cast<float>(job.Km), share = 1 + trailer->Level / 50.0f;
        EXPECT_GE(job.Reward, 8 * km * share - 0.01f);
        EXPECT_LE(job.Reward, 12.1f * km * share + 0.01f);
        EXPECT_TRUE(job.Load.empty());
        drawn.insert(job.Name);

        GameObject* r = row(job.JobID);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->activeSelf());
        EXPECT_EQ(textOf(r, "Header/Text"), "前往 " + game::TsTools::EngToCn(job.To));
        EXPECT_EQ(textOf(r, "Reward/Value"), game::TsTools::MoneyStr(job.Reward));
        EXPECT_EQ(textOf(r, "Distance/Value"), std::to_string(job.Km) + " KM");
        EXPECT_EQ(textOf(r, "Rating"), game::TsTools::MoneyStr(job.Reward / km, true) + " / KM");
        EXPECT_FALSE(game::ChildAt(r, "Lvl")->activeSelf()) << "level 3 reaches every drawn trailer";
        const bool owned = job.Name == "CurtainSide";  // the starter trailer
        EXPECT_EQ(game::ChildAt(r, "IsOk/Ok")->activeSelf(), owned);
        EXPECT_EQ(game::ChildAt(r, "IsOk/NotOk")->activeSelf(), !owned);
        EXPECT_EQ(game::ComponentAt<Image>(r, "Trailer")->sprite.get(), job.TrailerSprite.get());
        auto* rect = dynamic_cast<RectTransform*>(r->transform());
        EXPECT_EQ(rect->anchoredPosition(), Vector2(25, -175 - 168.0f * static_cast<float>(i)));
    }
    EXPECT_EQ(drawn.size(), 2u) << "a trailer already drawn is drawn again";
    auto* content = dynamic_cast<RectTransform*>(game::ChildAt(nav, "Jobs/ScrollView/Viewport/Content")->transform());
    // The scroll height allows 170 for a row, slightly more than the 168 between rows: two rows
    // give 340, one gives 170.
    EXPECT_EQ(content->sizeDelta(), Vector2(1, 340));
}

TEST_F(BoardScene, OnlyTrailersWithinThePlayersLevelAreDrawnAndBelowAllOfThemTheFirstOneIs) {
    struct Case {
        int level;
        int highestLevel;  // no job asks for more
        bool allFirst;     // every job carries the catalogue's first trailer
    };
    board->SetList();
    // Level 1 reaches a single trailer, so six slots must share it. Level 9 still gets nothing
    // above 8. Level 0 reaches none, yet the first trailer is offered anyway, with the Lvl badge
    // showing the level it asks for.
    for (const Case& c : {Case{1, 1, true}, Case{5, 5, false}, Case{9, 8, false}, Case{0, 1, true}}) {
        SCOPED_TRACE(c.level);
        Prefs::Level = c.level;
        board->RefreshList();
        ASSERT_EQ(board->jobs.size(), 6u);
        for (const auto& job : board->jobs) {
            EXPECT_LE(job.RequiredLevel, c.highestLevel) << job.Name;
            if (c.allFirst) {
                EXPECT_EQ(job.Name, catalogue->Trailers.front().Name);
            }
            const bool tooLow = c.level < job.RequiredLevel;
            EXPECT_EQ(game::ChildAt(row(job.JobID), "Lvl")->activeSelf(), tooLow);
            if (tooLow) {
                EXPECT_EQ(textOf(row(job.JobID), "Lvl/Text"), "Lvl " + std::to_string(job.RequiredLevel));
            }
        }
        EXPECT_EQ(rows().size(), 6u) << "a refresh replaces the rows";
    }
}

TEST_F(BoardScene, RewardsForAHundredKilometresFollowTheTrailersLevel) {
    slots({{Cities::Leipzig, 100}});
    struct Case {
        int trailerLevel;
        float lowest, highest;
    };
    // For 100 km the limits are 800 and 1210 times the share: level 0 gives a share of 1, and
    // level 25 gives 1.5, so 1200 to 1815.
    for (const Case& c : {Case{0, 800, 1210}, Case{25, 1200, 1815}}) {
        SCOPED_TRACE(c.trailerLevel);
        // A lone trailer has to serve even though the unused first draw lands on it too. It also
        // leaves the rate as the only thing that varies the reward.
        catalogue->Trailers.resize(1);
        catalogue->Trailers[0].Level = c.trailerLevel;
        Prefs::Level = 30;
        // The second case runs in the same city, where SetList would keep the offer made for the
        // first, so the flag asks it to build again.
        board->canRefresh = true;
        board->SetList();
        float low = 1e9f, high = 0;
        for (int i = 0; i < 200; ++i) {
            board->RefreshList();
            ASSERT_EQ(board->jobs.size(), 1u);
            EXPECT_EQ(board->jobs[0].JobID, 1);
            low = std::min(low, board->jobs[0].Reward);
            high = std::max(high, board->jobs[0].Reward);
        }
        EXPECT_GE(low, c.lowest - 0.01f);
        EXPECT_LE(high, c.highest + 0.01f);
        // At level 0 the lowest reward must come under 824 and the highest over 1173.7, which 200
        // draws spread across the range all but surely reach. A narrower rate would pass the two
        // checks above and fail here.
        EXPECT_LT(low, c.lowest * 1.03f) << "the rate reaches down to 8";
        EXPECT_GT(high, c.highest * 0.97f) << "and up to 12.1";
    }
    auto* content = dynamic_cast<RectTransform*>(game::ChildAt(nav, "Jobs/ScrollView/Viewport/Content")->transform());
    EXPECT_EQ(content->sizeDelta(), Vector2(1, 170));
}

TEST_F(BoardScene, ReopeningInTheSameCityKeepsTheOfferAnotherCityOrNoCityChangesIt) {
    openFromDepot();
    // The list is copied and a row's address kept, because equal rewards alone would not show that
    // the row objects survived the reopening.
    const auto first = board->jobs;
    GameObject* firstRow = row(1);
    game::SceneObject("UI/SettingsPanel")->SetActive(false);
    step();
    openFromDepot();
    ASSERT_EQ(board->jobs.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(board->jobs[i].Reward, first[i].Reward);
        EXPECT_EQ(board->jobs[i].Name, first[i].Name);
    }
    EXPECT_EQ(row(1), firstRow) << "the same rows";
    EXPECT_TRUE(highlighted(row(1)));

    Prefs::CurrentCity = std::string("Leipzig");
    board->SetList();
    ASSERT_FALSE(board->jobs.empty());
    EXPECT_EQ(board->jobs[0].From, "Leipzig");
    EXPECT_EQ(board->city, "Leipzig");

    Prefs::CurrentCity = std::string();
    board->SetList();
    step();
    EXPECT_TRUE(game::ChildAt(nav, "Jobs/GoToCity")->activeSelf());
    EXPECT_TRUE(rows().empty());
    board->RefreshList();
    EXPECT_TRUE(rows().empty()) << "no city, no offer";
    EXPECT_TRUE(board->jobs.empty()) << "nothing to select that no row shows";
}

TEST_F(BoardScene, EachRowHasOneHandlerSelectingItAndTheTakeButtonIsArmedForThatJobAlone) {
    openFromDepot();
    for (GameObject* r : rows()) EXPECT_EQ(r->GetComponent<Button>()->onClick.listenerCount(), 1) << r->name();
    row(2)->GetComponent<Button>()->onClick.Invoke();
    EXPECT_FALSE(highlighted(row(1)));
    EXPECT_TRUE(highlighted(row(2)));
    EXPECT_EQ(takeButton()->onClick.listenerCount(), 1);
    // Selecting the selected row again is the case that would stack handlers, and one press of the
    // take button would then run them both.
    row(2)->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(takeButton()->onClick.listenerCount(), 1) << "replaced, not added";
    const std::string to = board->GetJobByID(2)->To;
    EXPECT_EQ(shownRoutes().size(), 1u);
    EXPECT_NE(shownRoutes()[0].find(to), std::string::npos);
    EXPECT_NE(shownRoutes()[0].find("Berlin"), std::string::npos);
    takeButton()->onClick.Invoke();
    EXPECT_EQ(board->lastJobID, 2);
    EXPECT_TRUE(Debug::contains("获取工作！"));

    // Cancelling takes back what selecting set up. The loop below looks at each pin, so a marker
    // left over from job 1, selected on opening, would show as well.
    board->CancelSelection();
    EXPECT_FALSE(takeButton()->interactable);
    EXPECT_EQ(takeButton()->onClick.listenerCount(), 0);
    EXPECT_TRUE(shownRoutes().empty());
    for (GameObject* r : rows()) EXPECT_FALSE(highlighted(r));
    for (Transform* pin : mapPart("Canvas/Pins")->transform()->children()) {
        EXPECT_TRUE(game::ChildAt(pin->gameObject(), "Image")->activeSelf());
        EXPECT_FALSE(game::ChildAt(pin->gameObject(), "To")->activeSelf());
    }
    EXPECT_EQ(board->GetJobByID(7), nullptr);
}

TEST_F(BoardScene, TheRefreshCountdownRunsOnRealTimeWhileTheClockIsStopped) {
    openFromDepot();
    // With the scale at 0, scaled time adds nothing, so the countdown can finish only on unscaled
    // time.
    ASSERT_EQ(Time::timeScale(), 0);
    GameObject* block = game::ChildAt(nav, "Jobs/Header/Block");
    board->RefreshList();
    EXPECT_TRUE(block->activeSelf());
    EXPECT_EQ(board->refreshedTime, 2);
    std::vector<std::string> shown;
    // Four seconds at 60 frames a second, one more than the countdown needs, so a countdown that
    // hangs fails the checks instead of looping for ever.
    for (int frame = 0; frame < 4 * 60 && block->activeSelf(); ++frame) {
        step();
        const std::string t = textOf(nav, "Jobs/Header/Block/Text");
        // Records a text only when it changes. The text goes back to 3 as the block hides, so
        // reading it after that would add a false fourth entry.
        if (block->activeSelf() && (shown.empty() || shown.back() != t)) shown.push_back(t);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(block->activeSelf());
    EXPECT_EQ(textOf(nav, "Jobs/Header/Block/Text"), "3");
    EXPECT_EQ(board->wfs, 3);
}

TEST_F(BoardScene, ClosingTheMenuDuringTheCountdownDoesNotLeaveTheRefreshBlocked) {
    openFromDepot();
    board->RefreshList();
    step(90);
    GameObject* panel = game::SceneObject("UI/SettingsPanel");
    panel->SetActive(false);
    step();
    panel->SetActive(true);
    step();
    EXPECT_FALSE(game::ChildAt(nav, "Jobs/Header/Block")->activeSelf());
    EXPECT_EQ(board->wfs, 3);
    board->RefreshList();
    // Just over one second in, a countdown from 3 reads 2; one resumed from where the menu closed
    // would already be lower.
    step(62);
    EXPECT_EQ(textOf(nav, "Jobs/Header/Block/Text"), "2") << "a full countdown again";
}

TEST_F(BoardScene, DamagedSlotsAreNamedInTheLogAndTheBoardOffersTheRest) {
    // The second slot names no city and the third has no distance. Both are dropped before ids are
    // given out, so the two left become jobs 1 and 2 without a gap, and row 1 can still be
    // selected on opening.
    slots({{Cities::Leipzig, 190}, {static_cast<Cities>(42), 300}, {Cities::Prague, 0}, {Cities::Munich, 585}});
    openFromDepot();
    EXPECT_TRUE(Debug::contains("Areas/Cities/Berlin: a job slot names no city (42)"));
    EXPECT_TRUE(Debug::contains("Areas/Cities/Berlin: the job slot to Prague has no distance"));
    ASSERT_EQ(board->jobs.size(), 2u);
    EXPECT_EQ(board->jobs[0].JobID, 1);
    EXPECT_EQ(board->jobs[1].JobID, 2);
    EXPECT_NE(row(1), nullptr);
    EXPECT_TRUE(highlighted(row(1)));
    EXPECT_EQ(errors(), 0);
}

TEST_F(BoardScene, ACatalogueRowWithoutAModelIsNeverDrawnAndAnEmptyCatalogueOffersNothing) {
    Prefs::Level = 2;
    catalogue->Trailers.resize(2);
    catalogue->Trailers[1].Name = "Ghost";
    openFromDepot();
    EXPECT_TRUE(Debug::contains("UI/SettingsPanel/Garage/Garage: the trailer 'Ghost' has no model Trailer/Ghost"));
    // Only CurtainSide still has a model, so it fills the six slots by itself; leaving a trailer
    // out costs the offer no jobs.
    for (const auto& job : board->jobs) EXPECT_EQ(job.Name, "CurtainSide");
    EXPECT_EQ(board->jobs.size(), 6u);

    catalogue->Trailers.clear();
    // The city is unchanged, so without the flag SetList would keep the six jobs already offered.
    board->canRefresh = true;
    board->SetList();
    step();
    EXPECT_TRUE(Debug::contains("no trailers to pair with Berlin's jobs"));
    EXPECT_TRUE(board->jobs.empty());
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(takeButton()->interactable);
    EXPECT_EQ(errors(), 0);
}

TEST_F(BoardScene, AStoredCityWithoutAZoneIsNamedInTheLogAndOffersNothing) {
    Prefs::CurrentCity = std::string("Paris");
    openFromDepot();
    EXPECT_TRUE(Debug::contains("there is no city zone Areas/Cities/Paris"));
    EXPECT_TRUE(board->jobs.empty());
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace jobs_test
