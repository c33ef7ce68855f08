#pragma once
// The career reported to the game services after a delivery: the jobs and distance scores,
// and once each the achievements whose thresholds the career has passed. Nothing is
// reported while the player is not signed in; an achievement's flag is set only when the
// services confirm it, so a report that failed is made again after the next delivery.
namespace game {

void SocialTs(bool onAndroid);

}  // namespace game
