#pragma once
// One line of what a shop pack granted, for the reward popup to show.
#include <optional>
#include <string>

#include "game/state/type_power_up.h"

namespace boltbox {

struct ShopReward {
  enum class Kind { coin, powerup, noads, heart };
  Kind kind = Kind::coin;
  int amount = 0;                          // coins, power-ups, or hours of infinite hearts
  std::optional<TypePowerUp> powerUp{};    // for powerup
  std::string icon{};                      // a power-up's picture path, when the pack names one

  bool operator==(const ShopReward&) const = default;
};

}  // namespace boltbox
