#pragma once
// The win-streak campaign: where it starts and its reward tiers, in increasing order.
#include <vector>

#include "game/state/reward_items.h"

namespace boltbox {

struct DataRewardStreak {
  int levelStreak = 0;  // wins needed; also the number in the tier's claimed key
  int coin = 0;
  std::vector<PowerUpSignIn> powerUp;
  int timeInfynity = 0;  // minutes of infinite hearts; 0 or less gives none
};

struct ConfigStreak {
  int levelStart = 15;
  std::vector<DataRewardStreak> rewardStreaks;
};

}  // namespace boltbox
