/*
 * Switches the manager's popup objects on and off, either by direct call or through events on the
 * current bus. RegisterListener ties the events to the manager and remembers the bus, so it has to
 * be called again once a new bus exists. The plain popups are only ever opened here, while the
 * shop and the banner can also be hidden by their callers. The remove-ads offer after an
 * interstitial passes several checks first and then opens with a delay.
 */
#include "game/state/manager/shared_popups.h"

#include <cstdint>

#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/service_data.h"
#include "game/state/shop_page_opener.h"
#include "game/state/user_data.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace boltbox {
namespace {

void Activate(const engine::Ref<engine::GameObject>& popup) {
  if (popup) popup->SetActive(true);
}

}  // namespace

void SharedPopups::RegisterListener() {
  EventDispatcher* bus = EventDispatcher::Instance();
  // An unchanged bus ends the call, so repeated calls in one scene do not add the listeners a
  // second time.
  if (registeredBus_.get() == bus) return;
  registeredBus_ = bus;
  Helper* helper = &manager();
  boltbox::RegisterListener(helper, EventID::ShowRatting, &Helper::ShowRatting);
  boltbox::RegisterListener(helper, EventID::ShowSetting, &Helper::ShowSetting);
  boltbox::RegisterListener(helper, EventID::ShowRemoveAds, &Helper::ShowRemoveAds);
  boltbox::RegisterListener(helper, EventID::ShowNoAdsReady, &Helper::ShowNoAdsReady);
  boltbox::RegisterListener(helper, EventID::ShowShop,
                            EventCallback::Make(helper, "ShowShop", [this](const std::any& payload) { OnShowShop(payload); }));
  boltbox::RegisterListener(helper, EventID::RemoveAdsComplete,
                            EventCallback::Make(helper, "RemoveAdsComplete", [this](const std::any&) { SetStatusBannerBelow(false); }));
}

void SharedPopups::OnShowShop(const std::any& payload) const {
  // The pointer form of any_cast gives null for a payload of another type, so a wrong post is
  // logged rather than thrown.
  if (const auto* status = std::any_cast<StatusShowShop>(&payload)) {
    ShowShop(*status);
    return;
  }
  engine::LogError("ShowShop was posted without a StatusShowShop; the shop stays as it is");
}

void SharedPopups::ShowShop(StatusShowShop statusShop) const {
  const auto& popupShop = manager().popupShop;
  if (!popupShop) return;
  popupShop->SetActive(statusShop.statusShow);
  // A hide request ends here, since the page to open matters only when the shop is shown.
  if (!statusShop.statusShow) return;
  if (auto* shop = popupShop->GetComponent<ShopPageOpener>()) shop->SetPosOpen(statusShop.typeOpen);
}

void SharedPopups::ShowRatting() const { Activate(manager().popupRatting); }
void SharedPopups::ShowSetting() const { Activate(manager().popupSetting); }
void SharedPopups::ShowRemoveAds() const { Activate(manager().popupRemoveAds); }
void SharedPopups::ShowNoAdsReady() const { Activate(manager().popupNoAdsReady); }

void SharedPopups::SetStatusBannerBelow(bool status) const {
  // With ads removed the banner area can still be hidden but no longer shown.
  if (ServiceData::noAds() && status) return;
  if (const auto& banner = manager().bannerBelow) banner->SetActive(status);
}

bool SharedPopups::ShowRemoveAdsAfterInter() const {
  Helper& helper = manager();
  if (!helper.checkShowRemoveAds) return false;
  // The request is used up before the checks below, so one they turn down is not tried again until
  // the flag is set anew.
  helper.checkShowRemoveAds = false;
  const std::int64_t level = UserData::LevelUnlocked();
  // A feature with levelUnlock 10 holds the offer back while the unlocked level is 11. The
  // addition is done in 64 bits so that a huge configured level cannot overflow.
  for (const NewFeature& feature : helper.configNewFeature.newFeatures)
    if (std::int64_t{feature.levelUnlock} + 1 == level) return false;  // the new-feature popup has this start
  const std::int64_t count = ServiceData::interCount();
  const std::int64_t freq = helper.remoteConfig->RemoveAd_Frequency;
  // With a frequency of 3, counts 0, 3 and 6 pass. A frequency of 0 passes only at count 0 and is
  // handled apart, because a remainder by zero is undefined.
  if (freq == 0 ? count != 0 : count % freq != 0) return false;
  helper.Invoke("ShowRemoveAds", 0.25f, [this] { ShowRemoveAds(); });
  // True means the popup is scheduled, not that it is already visible.
  return true;
}

bool SharedPopups::CheckClickScrew() const {
  for (const auto& popup : manager().allPopup)
    if (popup && popup->activeInHierarchy()) return false;
  return true;
}

}  // namespace boltbox
