/*
 * Turns a pack index into changes to the player's profile and the reward lines that describe them.
 * GrantPack finds the kind of pack, and the helpers above it add the contents, post the matching
 * events and append the lines. Nothing here remembers earlier grants, so a second call gives the
 * pack again; the caller must check the order first and wrap the call in one profile write.
 */
#include "services/shop/shop_grant.h"

#include <any>
#include <string>

#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/profile_store.h"
#include "game/state/service_data.h"
#include "game/state/shop_packs.h"
#include "game/state/user_data.h"
#include "platform/engine/log.h"
#include "services/velbor_bridge.h"

namespace boltbox {
namespace {

constexpr int kSecondsPerHour = 3600;

void Post(EventID id, const std::any& payload = {}) {
  // Without a dispatcher the event is dropped, but the profile change made before it stands.
  if (EventDispatcher* bus = EventDispatcher::Instance()) bus->PostEvent(id, payload);
}

void AddCoins(int coins, std::vector<ShopReward>* listed) {
  UserData::CountCoin(profile::SaturatingAdd(UserData::CountCoin(), coins));
  Post(EventID::UpDateCoin);
  // A null list adds the coins without showing a line for them.
  if (listed) listed->push_back({.kind = ShopReward::Kind::coin, .amount = coins});
}

void UpdatePowerUp(TypePowerUp type, int value, std::string icon, std::vector<ShopReward>& listed) {
  const std::string_view name = PowerUpName(type);
  UserData::SetValuePowerUp(name, profile::SaturatingAdd(UserData::GetValuePowerUp(name), value));
  Post(EventID::BuyPowerUp, type);
  // The line carries the amount this pack gave, not the new total.
  listed.push_back({.kind = ShopReward::Kind::powerup, .amount = value, .powerUp = type, .icon = std::move(icon)});
}

void AddPowerUps(const std::vector<PowerUpShop>& powerUps, std::vector<ShopReward>& listed) {
  for (const PowerUpShop& p : powerUps) UpdatePowerUp(p.type, p.amount, p.icon, listed);
}

void RemoveAdverts() {
  // Without a bridge the flag is set directly, so the purchase still counts.
  if (VelborBridge::instance)
    VelborBridge::instance->OnRemoveAds();
  else
    ServiceData::noAds(true);
}

}  // namespace

std::vector<ShopReward> GrantPack(const ConfigShop& config, int packIndex) {
  std::vector<ShopReward> listed;
  switch (KindOfPack(config, packIndex)) {
    case ShopPackKind::none:
      engine::LogError("shop: no pack has the index " + std::to_string(packIndex) + "; nothing granted");
      break;
    case ShopPackKind::coin:
      // Coin packs are numbered in a row from kFirstCoinPackIndex, so that index maps to element
      // 0. KindOfPack must have matched the index to this kind, or the subtraction would point
      // outside the list.
      AddCoins(config.dataCoin[static_cast<std::size_t>(packIndex - kFirstCoinPackIndex)].coin, &listed);
      break;
    case ShopPackKind::bundle: {
      const DataBundlesPack& bundle = config.dataBundles[static_cast<std::size_t>(packIndex - kFirstBundleIndex)];
      AddCoins(bundle.coin, &listed);
      AddPowerUps(bundle.listPowerUp, listed);
      UserData::Is_heart_infinite(true);
      listed.push_back({.kind = ShopReward::Kind::heart, .amount = bundle.hour});
      // The timer takes seconds while the reward line shows hours: a 2 hour bundle passes 7200.
      if (Helper::instance)
        Helper::instance->StartTimerBundle(bundle.hour * kSecondsPerHour, /*incremental=*/true);
      else
        engine::LogWarning("shop: no game manager, the bundle's infinite hearts do not run");
      break;
    }
    case ShopPackKind::removeAds:
    case ShopPackKind::noAdsBundle:
      RemoveAdverts();
      listed.push_back({.kind = ShopReward::Kind::noads});
      // Both no-ads kinds share this branch; only the plain remove-ads index goes without coins
      // and power-ups.
      if (packIndex != kRemoveAdsPackIndex) {
        AddCoins(config.dataNoAds.coin, nullptr);
        AddPowerUps(config.dataNoAds.listPowerUp, listed);
      }
      Post(EventID::RemoveAdsComplete);
      break;
    case ShopPackKind::recovery:
      AddCoins(kRecoveryKitCoins, &listed);
      UpdatePowerUp(TypePowerUp::Hammer, 1, "", listed);
      UpdatePowerUp(TypePowerUp::ToolBox, 1, "", listed);
      break;
  }
  return listed;
}

}  // namespace boltbox
