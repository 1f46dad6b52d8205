#pragma once
// What taking a pack gives: its contents added to the profile, the events that tell the screens
// (UpDateCoin, BuyPowerUp once per power-up entry, RemoveAdsComplete), bundle hours added to any
// infinite hearts still running, adverts removed for a no-ads pack. Returns the reward lines to
// show, in order (a no-ads bundle lists no coins, though it adds them). An index no pack has
// grants nothing and returns nothing.
#include <vector>

#include "game/state/config_shop.h"
#include "services/shop/shop_reward.h"

namespace boltbox {

inline constexpr int kRecoveryKitCoins = 300;

std::vector<ShopReward> GrantPack(const ConfigShop& config, int packIndex);

}  // namespace boltbox
