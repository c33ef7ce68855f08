// The free-coins offer in the in-game menu: a watched channel video pays exactly 10000 and the
// balance on the Navigation page shows it at once.
#include "game/persistence/ts_tools.h"
#include "game/services/free_coins_offer.h"
#include "tests/game/services/services_fixture.h"

using namespace services_test;

namespace {

class FreeCoins : public ServicesTest {};

TEST_F(FreeCoins, AWatchedVideoPaysTenThousandAndShowsTheBalance) {
    GameObject* menu = child(ui, "SettingsPanel");
    Text* balance = widget<Text>(child(child(child(child(menu, "Navigation"), "Panel"), "Profile"), "Panel"), "Balance");
    GameObject* offer = child(menu, "FreeCoins");
    GameObject* message = lamp(child(offer, "Bg"), "Message");
    auto* coins = offer->AddComponent<game::FreeCoinsOffer>();
    Prefs::Money = -250.0f;
    coins->Coins100();
    EXPECT_FLOAT_EQ(Prefs::Money, -250) << "nothing before the video is watched";
    watchVideo();
    EXPECT_FLOAT_EQ(Prefs::Money, 9750);
    EXPECT_EQ(balance->text, game::TsTools::MoneyStr(9750));
    EXPECT_TRUE(message->activeSelf());
    coins->Coins100();  // a video skipped pays nothing
    step(60 * 4, 1.0f / 60);
    ads::VideoOverlay::Get().Close();
    step(60 * 3, 1.0f / 60);
    EXPECT_FLOAT_EQ(Prefs::Money, 9750);
}

}  // namespace
