#pragma once
// The popups every scene shares (shop, settings, rating, remove ads, no video ready) and the banner
// area: opened from events on the current scene's bus, registered again on each new scene's bus.
// While one of them is open, taps do not reach the screws.
#include <any>

#include "game/state/manager/manager_part.h"
#include "game/state/status_show_shop.h"
#include "platform/engine/object.h"

namespace boltbox {

class EventDispatcher;

class SharedPopups : public ManagerPart {
 public:
  using ManagerPart::ManagerPart;

  void RegisterListener();
  void ShowShop(StatusShowShop statusShop) const;
  void ShowRatting() const;
  void ShowSetting() const;
  void ShowRemoveAds() const;
  void ShowNoAdsReady() const;
  void SetStatusBannerBelow(bool status) const;
  bool ShowRemoveAdsAfterInter() const;
  bool CheckClickScrew() const;

 private:
  void OnShowShop(const std::any& payload) const;

  engine::Ref<EventDispatcher> registeredBus_;
};

}  // namespace boltbox
