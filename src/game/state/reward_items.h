#pragma once
// Reward pieces shared by the sign-in calendar, the lucky spin and the win streak.
#include <cstdint>
#include <string>

#include "game/state/type_power_up.h"

namespace boltbox {

enum class EnumRewardType : std::int32_t { coin = 0, powerup = 1 };

struct PowerUpSignIn {
  TypePowerUp type = TypePowerUp::Hole;
  int amount = 0;
  std::string icon;  // sprite path
};

}  // namespace boltbox
