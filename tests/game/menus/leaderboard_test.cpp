// The menu's leaderboard rows, drawn from the game services' answer.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/persistence/ts_tools.h"
#include "packages/buildconfig/build_settings.h"
#include "packages/gameservices/game_services.h"
#include "tests/game/menus/welcome_fixture.h"

namespace menus_test {
namespace {

using engine::GameObject;

// Asks for the leaderboard and reads back the rows drawn under the Users object. Answers arrive
// some frames after a request, with Loading shown in between, so a test has to step before it
// looks at the rows. The fixture opens the scene as a returning player and shows the board; tests
// that need rows then call signIn. The signed-out test uses the plain scene instead, as it has to
// store its setting before the scene opens.
class Leaderboard : public WelcomeScene {
protected:
    void SetUp() override {
        returningPlayer();
        open();
        game::SetActiveAt(at("UI"), "LeaderBoard", true);
    }
    static gameservices::GameServices& services() { return gameservices::GameServices::Instance(); }
    // A failed assertion in here leaves this helper only, and the calling test runs on.
    void signIn() {
        services().Authenticate({});
        step(3);
        ASSERT_TRUE(services().localUser().authenticated);
    }
    // The drawn rows, top first (the template "User" is not one of them).
    static std::vector<GameObject*> rows() {
        // The order of the result is the order of the children, which the row tests rely on when
        // they expect ranks to rise with the index.
        std::vector<GameObject*> out;
        for (engine::Transform* t : at("UI/LeaderBoard/Users")->transform()->children())
            if (t->gameObject()->name() != "User" && t->gameObject()->activeSelf()) out.push_back(t->gameObject());
        return out;
    }
    static std::string rowText(GameObject* row, const char* child) {
        return game::ComponentAt<engine::Text>(row, child)->text;
    }
};

TEST_F(WelcomeScene, ALeaderboardSignedOutShowsTheErrorInsteadOfRows) {
    // Stored before the scene opens, so that the menu starts in the signed-out state.
    engine::Settings::SetBool(gameservices::kSignedOutSetting, true);
    returningPlayer();
    open();
    game::SetActiveAt(at("UI"), "LeaderBoard", true);
    menu()->LoadLeaderBoard("Me");
    step(3);
    EXPECT_TRUE(shown("UI/LeaderBoard/Error"));
    EXPECT_FALSE(shown("UI/LeaderBoard/Loading"));
    // Only the template may be left under Users: the error takes the place of rows and is not
    // added to them.
    for (engine::Transform* t : at("UI/LeaderBoard/Users")->transform()->children())
        EXPECT_EQ(t->gameObject()->name(), "User");
}

TEST_F(Leaderboard, ThePlayersOwnRowIsMarkedAmongTheRivals) {
    signIn();
    bool reported = false;
    // The player's distance is reported first so that the answer has a row for them. The callback
    // writes to a local variable, and the steps below let it run while that variable exists.
    services().ReportScore(1234, std::string(buildconfig::kDistanceLeaderboardId), [&](bool ok) { reported = ok; });
    step(3);
    ASSERT_TRUE(reported);
    menu()->LoadLeaderBoard("Me");
    // Checked before any step, while the answer is still on its way.
    EXPECT_TRUE(shown("UI/LeaderBoard/Loading"));
    step(4);
    EXPECT_FALSE(shown("UI/LeaderBoard/Loading"));
    EXPECT_FALSE(shown("UI/LeaderBoard/Error"));
    auto drawn = rows();
    ASSERT_FALSE(drawn.empty());
    EXPECT_LE(drawn.size(), 7u);
    int mine = 0;
    const std::string km = game::TsTools::NumberStr(1234);
    for (GameObject* row : drawn) {
        // The player's row is told from the rivals' by its user name; a rival's must not carry the
        // selected sprite.
        if (rowText(row, "UserName") != services().localUser().userName) {
            EXPECT_NE(row->GetComponent<engine::Image>()->sprite.get(), menu()->selected.get());
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means that the text begins with this prefix.
            EXPECT_EQ(rowText(row, "Distance").rfind("行驶距离 : <color=#22D800FF>", 0), 0u);
            continue;
        }
        ++mine;
        EXPECT_EQ(row->GetComponent<engine::Image>()->sprite.get(), menu()->selected.get());
        EXPECT_EQ(rowText(row, "Distance"), "行驶距离 : <color=#ffffff>" + km + " KM</color>");
        EXPECT_EQ(game::ComponentAt<engine::Text>(row, "UserName")->color, engine::Color::white());
    }
    EXPECT_EQ(mine, 1);
}

TEST_F(Leaderboard, AnAnswerOfTwelveShowsSevenRowsWithSmallerRanksFromTen) {
    signIn();
    std::vector<std::string> ids;
    std::vector<gameservices::Score> scores;
    // Twelve entries with ranks 5 to 16 and values falling from 1000 to 890. Seven of them fit, so
    // ranks 5 to 11 are expected. The ids belong to no known profile, which is why the names stay
    // empty.
    for (int i = 0; i < 12; ++i) {
        ids.push_back("unknown-" + std::to_string(i));
        scores.push_back({ids.back(), 5 + i, 1000 - i * 10});
    }
    // The answer is handed in directly, so the test controls the ranks, and the player's id
    // matches none of the entries.
    menu()->SetLeaderList(ids, scores, "someone else");
    step(3);
    auto drawn = rows();
    ASSERT_EQ(drawn.size(), 7u);
    // Seven rows share the height after 10 is set aside for each. A list 420 high would give (420
    // - 70) / 7 = 50.
    const float h = (game::SceneComponent<engine::RectTransform>("UI/LeaderBoard/Users")->rect().height - 70) / 7;
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        auto* rank = game::ComponentAt<engine::Text>(drawn[k], "Rank/Text");
        EXPECT_EQ(rank->text, std::to_string(5 + k));
        // Two-digit ranks get font size 15: rank 9 at k = 4 keeps another size, and rank 10 at k =
        // 5 is the first small one.
        EXPECT_EQ(rank->fontSize == 15, 5 + k > 9) << "rank " << 5 + k;
        EXPECT_EQ(rowText(drawn[k], "UserName"), "") << "no profile: no name";
        auto* rect = drawn[k]->GetComponent<engine::RectTransform>();
        // Rows are placed by their centres, downwards from the top: with h = 50 they lie at -25,
        // -85, -145 and so on.
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -h / 2 - k * (h + 10));
        EXPECT_FLOAT_EQ(rect->sizeDelta().y, h);
    }
}

TEST_F(Leaderboard, TheViewToggleReloadsOnlyForTheOtherView) {
    signIn();
    auto* me = game::SceneComponent<engine::Toggle>("UI/LeaderBoard/Show/Me");
    auto* top = game::SceneComponent<engine::Toggle>("UI/LeaderBoard/Show/Top");
    ASSERT_TRUE(me && top);
    menu()->ChangeLeaderBoard("");
    EXPECT_FALSE(shown("UI/LeaderBoard/Loading")) << "the view shown is asked for again: nothing happens";
    // Switching the toggle is enough to start the request; the test does not call the load itself.
    top->setIsOn(true);
    EXPECT_EQ(menu()->lastLeaderBoard, "Top");
    EXPECT_TRUE(shown("UI/LeaderBoard/Loading"));
    step(4);
    EXPECT_FALSE(rows().empty());
    me->setIsOn(true);
    EXPECT_EQ(menu()->lastLeaderBoard, "Me");
    // Switched back before the answer came: only the view asked for last is drawn.
    step(6);
    EXPECT_LE(rows().size(), 7u);
    // The settled number of rows for "Me", kept for comparison with the same view after the double
    // request.
    const auto shownRows = rows().size();
    // No frame passes between the two requests, so both are open together. If the first answer
    // were drawn as well, the number of rows would differ from the one kept above.
    menu()->LoadLeaderBoard("Top");
    menu()->LoadLeaderBoard("Me");
    step(6);
    EXPECT_EQ(rows().size(), shownRows);
}

}  // namespace
}  // namespace menus_test
