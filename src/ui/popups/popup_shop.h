#pragma once
// The shop: a scrolling list of packs (free coins for a rewarded advert, remove ads, the no-ads
// bundle, the bundles, the coin packs), each a ButtonPack that knows its pack index and shows the
// store's price. A paid pack is granted once the store has sold it (ShopStore); the grant is then
// shown in the reward popup. One shop sits on the home screen's left page (isShopHome, with the
// home's coin counter); the game manager keeps another, opened over any scene by ShowShop.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/state/config_shop.h"
#include "game/state/shop_page_opener.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"
#include "services/shop/shop_reward.h"
#include "ui/popups/data_reward.h"

namespace engine::ui {
class RectTransform;
}

namespace boltbox {

class PopupReceiveReward;
class ViewCoin;

class PopupShop : public engine::Component, public ShopPageOpener {
 public:
  static constexpr int kVideoCoins = 25;
  static constexpr const char* kVideoPlacement = "earn_coins_shop";
  // Where the list is scrolled for each page, plain and shrunk for a narrow screen.
  static constexpr float kBundlesY = 800, kBundlesNarrowY = 655;
  static constexpr float kCoinY = 1790, kCoinNarrowY = 1185;

  ConfigShop configShop;
  engine::Ref<PopupReceiveReward> popupReceiveReward;
  engine::Ref<engine::ui::RectTransform> contentScroll;
  bool isShopHome = false;
  engine::Ref<ViewCoin> viewCoin;
  bool scaleUI = false;
  std::function<std::optional<engine::Sprite>(const std::string& path)> loadSprite;

  void SetPosOpen(OpenTypeShop openType) override;
  void OnTapWatchVideo();
  // Buys the pack through the store; its grant is shown when the store has sold it.
  void TakePack(int packIndex);
  void ShowReward(const std::vector<DataReward>& data);
  void ShowGranted(const std::vector<ShopReward>& granted);

 protected:
  void Awake() override;
};

// The reward popup's lines for what a pack granted; power-up pictures from loadSprite.
std::vector<DataReward> RewardsOf(const std::vector<ShopReward>& granted,
                                  const std::function<std::optional<engine::Sprite>(const std::string&)>& loadSprite);

}  // namespace boltbox
