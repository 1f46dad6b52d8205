#pragma once
// The shop's packs: remove-ads, bundles and coins, and the store products that sell them.
#include <string>
#include <vector>

#include "game/state/type_power_up.h"

namespace boltbox {

struct PowerUpShop {
  TypePowerUp type = TypePowerUp::Hole;
  int amount = 0;
  std::string icon;  // sprite path
};

struct DataNoAdsPack {
  int coin = 0;
  std::vector<PowerUpShop> listPowerUp;
};

struct DataBundlesPack {
  int coin = 0;
  int hour = 0;  // hours of infinite hearts
  std::vector<PowerUpShop> listPowerUp;
};

struct DataCoinPack {
  int coin = 0;
};

// What the store sells for one pack: its product and the price the player sees, as the store
// prices it in the player's currency.
struct ShopProduct {
  int index = 0;  // the pack index
  std::string productId;
  std::string price;  // "$1.99"
};

struct ConfigShop {
  DataNoAdsPack dataNoAds;
  std::vector<DataBundlesPack> dataBundles;
  std::vector<DataCoinPack> dataCoin;
  std::vector<ShopProduct> products;
};

}  // namespace boltbox
