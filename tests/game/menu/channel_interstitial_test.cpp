// The in-game menu asks the channel bridge for its interstitial: the bridge object is made
// on the first opening and carries every later request.
#include "game/online/ad_manager.h"
#include "tests/game/menu/menu_fixture.h"

namespace menu_test {
namespace {

using MenuInterstitial = MenuTest;

TEST_F(MenuInterstitial, OpeningTheMenuAndItsGarageTabGoThroughTheChannelBridge) {
    EXPECT_EQ(Scene::Find("AndroidObj"), nullptr);
    open();
    GameObject* bridge = Scene::Find("AndroidObj");
    ASSERT_NE(bridge, nullptr) << "made on first use";
    EXPECT_NE(bridge->GetComponent<game::AdManager>(), nullptr);
    EXPECT_EQ(hostCalls, std::vector<std::string>{"ChaPing"});
    header->OnMenuChanged("Garage");
    EXPECT_EQ(hostCalls, (std::vector<std::string>{"ChaPing", "ChaPing"}));
    EXPECT_EQ(Scene::Find("AndroidObj"), bridge) << "one bridge for the whole run";
}

}  // namespace
}  // namespace menu_test
