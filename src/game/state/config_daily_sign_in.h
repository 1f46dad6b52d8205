#pragma once
// The seven-day sign-in calendar's rewards.
#include <vector>

#include "game/state/reward_items.h"

namespace boltbox {

struct DailyRewardCellData {
  EnumRewardType rewardType = EnumRewardType::coin;
  int coinTotal = 25;
  PowerUpSignIn powerUp;
};

struct ConfigDailySignIn {
  std::vector<DailyRewardCellData> dailyRewards;      // days 1 to 6
  std::vector<DailyRewardCellData> day7_bonusReward;  // day 7: entry 0 its coins, entry 1 its power-up
};

}  // namespace boltbox
