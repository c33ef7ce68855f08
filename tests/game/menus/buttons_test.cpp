// The menu's other buttons: the channel's service pages and the rating prompt.
#include <gtest/gtest.h>

#include "packages/hostbridge/service_page.h"
#include "tests/game/menus/welcome_fixture.h"

namespace menus_test {
namespace {

// Presses the welcome scene's buttons by their action names, after opening it as a returning
// player, and checks the page that comes up or the flag that is stored.
TEST_F(WelcomeScene, TheServiceButtonsOpenTheChannelsPages) {
    struct Case {
        const char* action;
        const char* title;
    };
    returningPlayer();
    open();
    for (Case c : {Case{"KeFu", "联系客服"}, {"YinSi", "隐私政策"}, {"Zhuxiao", "注销账号"}}) {
        game::WelcomeButtons* b = button(c.action);
        ASSERT_NE(b, nullptr) << c.action;
        b->OnClick();
        EXPECT_EQ(hostbridge::ServicePage::Get().title(), c.title) << c.action;
        // Closed in every round, so that the next title comes from its own button.
        hostbridge::ServicePage::Get().Close();
    }
    EXPECT_EQ(errors(), 0);
}

TEST_F(WelcomeScene, DecliningTheRatingForGoodIsStoredAndClosesThePrompt) {
    returningPlayer();
    open();
    // The prompt is switched on by hand, so the test needs none of the conditions under which the
    // menu would show it.
    game::SetActiveAt(at("UI"), "Vote", true);
    button("Vote")->OnClick();
    EXPECT_TRUE(shown("UI/Vote")) << "rating itself does nothing here";
    EXPECT_EQ(engine::Settings::GetInt("Voted"), 0);
    button("NeverVote")->OnClick();
    EXPECT_FALSE(shown("UI/Vote"));
    EXPECT_EQ(engine::Settings::GetInt("Voted"), 1);
}

}  // namespace
}  // namespace menus_test
