/*
 * Writes one reward into a cell, choosing the layout by the cell's own type rather than the
 * reward's, so the caller must match the two.
 */
#include "ui/popups/cell_reward.h"

#include "platform/ui/image.h"
#include "ui/hud/set_shown.h"

namespace boltbox {
namespace {

constexpr int kLongestHours = 9;  // from 10 on a heart amount counts minutes

}  // namespace

// 9 gives "9h" and 10 gives "10m".
std::string CellReward::HeartText(int amount) {
  if (amount <= 0) return {};
  return std::to_string(amount) + (amount <= kLongestHours ? "h" : "m");
}

void CellReward::UpDateView(const DataReward& reward) {
  switch (type) {
    case RewardType::coin:
      SetText(textAmount, std::to_string(reward.amount));
      break;
    case RewardType::powerup:
      if (icon && reward.icon) {
        icon->setSprite(reward.icon);
        icon->SetNativeSize();
      }
      SetText(textAmount, "x" + std::to_string(reward.amount));
      break;
    case RewardType::heart:
      // With no time granted the label keeps its earlier text instead of going blank.
      if (reward.amount > 0) SetText(textAmount, HeartText(reward.amount));
      break;
    case RewardType::noads:
      break;
  }
}

}  // namespace boltbox
