#pragma once
// The channel's interstitial, asked for when the in-game menu opens and on its Garage tab.
namespace game {

// AdManager.ShowYuanSheng(true) on the channel bridge. A host that cannot show it is
// logged: the menu works on without it.
void ShowYuanSheng();

}  // namespace game
