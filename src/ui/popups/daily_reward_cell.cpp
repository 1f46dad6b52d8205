/*
 * Shows one calendar day in two independent passes: UpdateDataView writes the caption and reward
 * from the day's data, and UpdateStateView turns the state field into background, tick, button and
 * highlight. Set dayId before either pass and state before the second, since both are read from
 * the fields.
 */
#include "ui/popups/daily_reward_cell.h"

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/hud/set_shown.h"

namespace boltbox {
namespace {

void SetIcon(const engine::Ref<engine::ui::Image>& image, const std::optional<engine::Sprite>& sprite) {
  // A missing picture leaves the image with its old sprite and size.
  if (!image || !sprite) return;
  image->setSprite(sprite);
  image->SetNativeSize();
}

}  // namespace

void DailyRewardCell::UpdateDataView(const DailyRewardCellData& data, const DailyRewardCellData* data2) {
  // dayId counts from 0, so 0 reads "Day 1".
  SetText(textDay, "Day " + std::to_string(dayId + 1));
  objCoin = ParentObject(textCoinTotal);
  objPowerUp = ParentObject(textPowerUp);
  // With two rewards neither group is switched, so both must already be visible; data's own
  // power-up and data2's coins are ignored.
  if (data2) {
    ShowCoins(data.coinTotal);
    ShowPowerUp(data2->powerUp);
    return;
  }
  const bool coins = data.rewardType == EnumRewardType::coin;
  SetShown(objCoin, coins);
  SetShown(objPowerUp, !coins);
  if (coins)
    ShowCoins(data.coinTotal);
  else
    ShowPowerUp(data.powerUp);
}

void DailyRewardCell::ShowCoins(int coins) {
  SetText(textCoinTotal, "+" + std::to_string(coins));
  SetIcon(imageCoin, coinSprite);
}

void DailyRewardCell::ShowPowerUp(const PowerUpSignIn& powerUp) {
  SetText(textPowerUp, "x" + std::to_string(powerUp.amount));
  if (loadSprite) SetIcon(imagePowerUp, loadSprite(powerUp.icon));
}

void DailyRewardCell::UpdateStateView() {
  const bool claimed = state == DailyRewardItemState::claimed;
  if (imageBG) imageBG->setColor(state == DailyRewardItemState::current ? currentCurrentBG : defaultBG);
  SetShown(goCheckerClaimed, claimed);
  SetShown(goButtonRecover, state == DailyRewardItemState::recover);
  // Today's highlight marks the one day that can be claimed now.
  SetShown(fxLight, state == DailyRewardItemState::current);
  SetShown(fxBlick, state == DailyRewardItemState::current);
  // The bonus day's effects are only ever hidden here; before the claim they stay as built.
  if (claimed && dayId == kBonusDay) {
    SetShown(fxLight1, false);
    SetShown(fxBlick1, false);
  }
}

void DailyRewardCell::OnRecoverTapped() {
  if (actionRecover) actionRecover(dayId);
}

}  // namespace boltbox
