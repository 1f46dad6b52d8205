/*
 * Scrolls the shop to a page, starts purchases and adverts, and passes what was granted to the
 * reward popup. Packs go to ShopStore, whose callback brings back the granted lines; RewardsOf
 * turns these into reward cells. The advert path adds its own coins before showing them. Awake
 * must run before SetPosOpen, because it decides whether the plain or the narrow scroll positions
 * apply.
 */
#include "ui/popups/popup_shop.h"

#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/profile_store.h"
#include "game/state/user_data.h"
#include "platform/engine/log.h"
#include "platform/ui/rect_transform.h"
#include "services/shop/shop_store.h"
#include "ui/hud/view_coin.h"
#include "ui/popups/popup_receive_reward.h"
#include "ui/popups/rewarded_once.h"

namespace boltbox {

std::vector<DataReward> RewardsOf(const std::vector<ShopReward>& granted,
                                  const std::function<std::optional<engine::Sprite>(const std::string&)>& loadSprite) {
  std::vector<DataReward> rewards;
  for (const ShopReward& line : granted) {
    switch (line.kind) {
      case ShopReward::Kind::coin: rewards.push_back({.type = RewardType::coin, .amount = line.amount}); break;
      case ShopReward::Kind::heart: rewards.push_back({.type = RewardType::heart, .amount = line.amount}); break;
      case ShopReward::Kind::noads: rewards.push_back({.type = RewardType::noads}); break;
      case ShopReward::Kind::powerup: {
        // The line's own icon path wins; otherwise the power-up's name is added to
        // "Sprites/PowerUp/". With neither, the path is empty. Without loadSprite the reward is
        // still listed, but with no picture.
        const std::string path = !line.icon.empty() ? line.icon
                                 : line.powerUp   ? "Sprites/PowerUp/" + std::string(PowerUpName(*line.powerUp))
                                                  : std::string();
        rewards.push_back({.type = RewardType::powerup, .icon = loadSprite ? loadSprite(path) : std::nullopt, .amount = line.amount});
        break;
      }
    }
  }
  return rewards;
}

void PopupShop::Awake() {
  if (!Helper::instance || !Helper::instance->ScaleUI() || !contentScroll) return;
  const float ratio = Helper::instance->WidthScaleRatio();
  contentScroll->transform().setLocalScale({ratio, ratio, 0});
  // Recorded only when the list was really shrunk, since the same page then sits higher up: the
  // bundles at 655 instead of 800.
  scaleUI = true;
}

void PopupShop::SetPosOpen(OpenTypeShop openType) {
  if (!contentScroll) return;
  const float x = contentScroll->anchoredPosition().x;
  switch (openType) {
    case OpenTypeShop::bundles: contentScroll->setAnchoredPosition({x, scaleUI ? kBundlesNarrowY : kBundlesY}); break;
    case OpenTypeShop::coin: contentScroll->setAnchoredPosition({x, scaleUI ? kCoinNarrowY : kCoinY}); break;
    // The normal page also resets x, which the other two keep.
    case OpenTypeShop::normal:
    default: contentScroll->setAnchoredPosition({0, 0}); break;
  }
}

void PopupShop::OnTapWatchVideo() {
  ShowRewardedOnce(
      this, kVideoPlacement,
      [](PopupShop& shop) {
        // The sum saturates, so a balance near the integer limit cannot wrap round to a negative
        // one.
        UserData::CountCoin(profile::SaturatingAdd(UserData::CountCoin(), kVideoCoins));
        PostEvent(&shop, EventID::UpDateCoin);
        if (shop.isShopHome && shop.viewCoin) shop.viewCoin->SetTextCoin();
        shop.ShowReward({{.type = RewardType::coin, .amount = kVideoCoins}});
      },
      "Shop");
}

void PopupShop::TakePack(int packIndex) {
  if (!ShopStore::instance) {
    engine::LogWarning("Shop: no store, pack " + std::to_string(packIndex) + " cannot be bought");
    return;
  }
  // The store may answer after this shop is gone; the Ref then skips the display.
  ShopStore::instance->Buy(packIndex, [self = engine::Ref<PopupShop>(this)](const std::vector<ShopReward>& granted) {
    if (self) self->ShowGranted(granted);
  });
}

void PopupShop::ShowGranted(const std::vector<ShopReward>& granted) { ShowReward(RewardsOf(granted, loadSprite)); }

void PopupShop::ShowReward(const std::vector<DataReward>& data) {
  if (popupReceiveReward)
    popupReceiveReward->ShowReward(data);
  else
    engine::LogWarning("Shop: no reward popup to show the grant");
  if (isShopHome && viewCoin) viewCoin->SetTextCoin();
}

}  // namespace boltbox
