#pragma once
// The lucky-spin wheel: daily allowance, free-spin cool-down and the cells with their weights.
#include <string>
#include <vector>

#include "game/state/reward_items.h"

namespace boltbox {

struct CoinSpin {
  int amountCoin = 0;
  std::string icon;  // sprite path
};

struct CellSpin {
  EnumRewardType rewardType = EnumRewardType::coin;
  CoinSpin coin;
  PowerUpSignIn powerUp;
};

struct ConfigSpin {
  int dailySpinCount = 3;
  int countDownFree = 3600;                                   // seconds
  std::vector<float> percentRewards{10, 50, 50, 10, 50, 50};  // relative weight of each cell
  std::vector<CellSpin> cellSpins;
};

}  // namespace boltbox
