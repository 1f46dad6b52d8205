/*
 * Fills a wheel cell from its configured prize: it finds both reward groups through their labels,
 * shows the one matching the reward type, then writes that group's amount and picture.
 */
#include "ui/popups/cell_luck_spin.h"

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/hud/set_shown.h"

namespace boltbox {
namespace {

void SetIcon(const engine::Ref<engine::ui::Image>& image, const std::optional<engine::Sprite>& sprite) {
  if (!image) return;
  if (sprite) image->setSprite(sprite);
  // Runs even when no sprite was loaded, so the image is then sized to the picture it already has.
  image->SetNativeSize();
}

}  // namespace

void CellLuckSpin::UpdateDataView(const CellSpin& cell) {
  objCoin = ParentObject(textCoinTotal);
  objPowerUp = ParentObject(textPowerUp);
  const bool coins = cell.rewardType == EnumRewardType::coin;
  SetShown(objCoin, coins);
  SetShown(objPowerUp, !coins);
  if (coins) {
    SetText(textCoinTotal, "+" + std::to_string(cell.coin.amountCoin));
    SetIcon(imageCoin, loadSprite ? loadSprite(cell.coin.icon) : std::nullopt);
  } else {
    SetText(textPowerUp, "x" + std::to_string(cell.powerUp.amount));
    SetIcon(imagePowerUp, loadSprite ? loadSprite(cell.powerUp.icon) : std::nullopt);
  }
  // Sets an absolute scale, so refilling the cell does not shrink the icon further.
  if (imagePowerUp) imagePowerUp->transform().setLocalScale({kPowerUpIconScale, kPowerUpIconScale, 1});
}

}  // namespace boltbox
