#pragma once
// The shop's packs: remove-ads, bundles and coins.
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

struct ConfigShop {
  DataNoAdsPack dataNoAds;
  std::vector<DataBundlesPack> dataBundles;
  std::vector<DataCoinPack> dataCoin;
};

}  // namespace boltbox
