#pragma once
// One granted reward as the reward popup shows it. Every reward flow (sign-in, lucky spin, win
// streak, recovery kit, shop) grants first and then hands the popup the list of what it granted.
#include <cstdint>
#include <optional>

#include "platform/render/sprite.h"

namespace boltbox {

enum class RewardType : std::int32_t { coin = 0, powerup = 1, noads = 2, heart = 3 };

struct DataReward {
  RewardType type = RewardType::coin;
  std::optional<engine::Sprite> icon = std::nullopt;  // a power-up's picture
  // For heart, a duration: hours below 10, minutes from 10 on.
  int amount = 0;
};

}  // namespace boltbox
