/*
 * Builds the manager's five long-lived popups as children of a single canvas, and returns their
 * objects. Each builder makes its own popup; the only link made here is from the shop to the
 * reward popup.
 */
#include "ui/notices/manager_popups.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "game/state/config_shop.h"
#include "ui/popups/popup_ratting.h"
#include "ui/popups/popup_receive_reward.h"
#include "ui/popups/popup_remove_ads.h"
#include "ui/popups/popup_shop.h"
#include "ui/popups/popup_setting.h"
#include "ui/popups/views/popup_views.h"

namespace boltbox {

ManagerPopups BuildManagerPopups(engine::Engine& engine, engine::Transform& parent, std::string privacyAddress,
                                 const ConfigShop& configShop) {
  engine::GameObject* canvasObject = engine.CreateObject("PopupCanvas", &parent);
  canvasObject->AddComponent<engine::ui::Canvas>()->setSortingOrder(kManagerPopupsSortingOrder);
  PopupSetting* setting = BuildPopupSetting(canvasObject->transform(), std::move(privacyAddress));
  PopupRatting* ratting = BuildPopupRatting(canvasObject->transform());
  PopupShop* shop = BuildPopupShop(canvasObject->transform(), configShop);
  PopupRemoveAds* removeAds = BuildPopupRemoveAds(canvasObject->transform());
  // Over the shop, which it shows the grants of.
  PopupReceiveReward* reward = BuildPopupReceiveReward(canvasObject->transform());
  // Set after both exist, since the shop is built first to lie beneath the reward popup.
  shop->popupReceiveReward = reward;
  // Follows the member order of ManagerPopups, not the build order: reward comes before removeAds
  // here, though it is built after it.
  return {&setting->gameObject(), &ratting->gameObject(), &shop->gameObject(), &reward->gameObject(), &removeAds->gameObject()};
}

}  // namespace boltbox
