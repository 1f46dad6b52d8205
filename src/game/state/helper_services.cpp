/*
 * Carries out the manager's shared work for scenes: choosing level assets, answering popup events,
 * timing the remove-ads offer and watching connectivity. Requests arrive as direct calls or
 * through the event bus once RegisterListener has run, and both end in the same Show methods. The
 * tuning values come from remoteConfig, and player progress from UserData.
 */
#include <cstdint>

#include "game/state/closable_popup.h"
#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/order_level.h"
#include "game/state/service_data.h"
#include "game/state/shop_page_opener.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/reachability.h"

namespace boltbox {
namespace {

void Activate(const engine::Ref<engine::GameObject>& popup) {
  if (popup) popup->SetActive(true);
}

}  // namespace

// An empty string means there is no ordered asset: the level is outside 1 to MAX_LEVEL, the order
// can't be parsed, or its list is too short. Level 1 reads index 0.
std::string Helper::GetLevelOrder() const {
  const int level = UserData::LevelUnlocked();
  if (level < 1 || level > MAX_LEVEL) return "";
  const auto order = ParseOrderLevel(remoteConfig->Swap_lv);
  if (!order) {
    engine::LogError("Swap_lv is not a level order ({\"levelOrder\": [{\"levelName\": ...}]}); level " +
                     std::to_string(level) + " has no ordered asset");
    return "";
  }
  const auto index = static_cast<std::size_t>(level - 1);
  return index < order->levelOrder.size() ? order->levelOrder[index].levelName : "";
}

int Helper::SelectRandomLevel() {
  // With the default MAX_LEVEL of 200 the bounds passed are 15 and 190.
  const int n = engine().random().Range(15, MAX_LEVEL - 10);
  UserData::LevelRandom(n);
  engine::LogInfo("---> Level random = " + std::to_string(n));
  return n;
}

void Helper::LoadScence(int indexScence) { engine().LoadScene(indexScence); }

std::string Helper::GetNameScene() { return engine::Engine::current().activeScene().name(); }

void Helper::RegisterListener() {
  EventDispatcher* bus = EventDispatcher::Instance();
  // Registering twice on one bus would run each handler twice per post.
  if (registeredBus_.get() == bus) return;
  registeredBus_ = bus;
  boltbox::RegisterListener(this, EventID::ShowRatting, &Helper::ShowRatting);
  boltbox::RegisterListener(this, EventID::ShowSetting, &Helper::ShowSetting);
  boltbox::RegisterListener(this, EventID::ShowRemoveAds, &Helper::ShowRemoveAds);
  boltbox::RegisterListener(this, EventID::ShowNoAdsReady, &Helper::ShowNoAdsReady);
  boltbox::RegisterListener(this, EventID::ShowShop, &Helper::OnShowShop);
  boltbox::RegisterListener(this, EventID::RemoveAdsComplete, &Helper::OnRemoveAdsComplete);
}

void Helper::OnShowShop(const std::any& payload) {
  // The pointer form of any_cast gives null for an empty or differently typed payload instead of
  // throwing.
  if (const auto* status = std::any_cast<StatusShowShop>(&payload)) {
    ShowShop(*status);
    return;
  }
  engine::LogError("ShowShop was posted without a StatusShowShop; the shop stays as it is");
}

void Helper::OnRemoveAdsComplete() { SetStatusBannerBelow(false); }

void Helper::ShowShop(StatusShowShop statusShop) {
  if (!popupShop) return;
  popupShop->SetActive(statusShop.statusShow);
  // A page is chosen only when opening, after the shop has been activated.
  if (!statusShop.statusShow) return;
  if (auto* shop = popupShop->GetComponent<ShopPageOpener>()) shop->SetPosOpen(statusShop.typeOpen);
}

void Helper::ShowRatting() { Activate(popupRatting); }
void Helper::ShowSetting() { Activate(popupSetting); }
void Helper::ShowRemoveAds() { Activate(popupRemoveAds); }
void Helper::ShowNoAdsReady() { Activate(popupNoAdsReady); }
void Helper::OnTapRemoveAds() { ShowRemoveAds(); }

void Helper::SetStatusBannerBelow(bool status) {
  // Without ads a request to show the banner area is ignored, but hiding it still works.
  if (ServiceData::noAds() && status) return;
  if (bannerBelow) bannerBelow->SetActive(status);
}

bool Helper::ShowRemoveAdsAfterInter() {
  if (!checkShowRemoveAds) return false;
  // The request is used up here, even if a check below then declines the offer.
  checkShowRemoveAds = false;
  const std::int64_t level = UserData::LevelUnlocked();
  // A feature with levelUnlock 9 blocks the offer at level 10. Widening to 64 bits keeps the + 1
  // from overflowing.
  for (const NewFeature& feature : configNewFeature.newFeatures)
    if (std::int64_t{feature.levelUnlock} + 1 == level) return false;  // the new-feature popup has this start
  const std::int64_t count = ServiceData::interCount();
  const std::int64_t freq = remoteConfig->RemoveAd_Frequency;
  // With a frequency of 3, counts 0, 3 and 6 pass and 4 does not. Zero is handled apart because it
  // can't be a divisor; it passes only at count 0.
  if (freq == 0 ? count != 0 : count % freq != 0) return false;
  // True reports that the popup is scheduled; it opens a quarter of a second later.
  Invoke("ShowRemoveAds", 0.25f, [this] { ShowRemoveAds(); });
  return true;
}

bool Helper::CheckClickScrew() const {
  for (const auto& popup : allPopup)
    if (popup && popup->activeInHierarchy()) return false;
  return true;
}

void Helper::SetStatusCheckInternet() { checkInternet = remoteConfig->checkInternet; }

bool Helper::Reachable() const {
  // With no reachability system present the device counts as online, so the notice stays away.
  const auto* reachability = engine().FindSystem<engine::Reachability>();
  return !reachability || reachability->IsReachable();
}

void Helper::CheckInternet() {
  if (!checkInternet) return;
  timer += engine().time().deltaTime;
  // The timer restarts when the notice is shown or hidden, so a full wait follows each change.
  if (timer <= waitTimeCheckInternet) return;
  if (Reachable()) {
    // showPopupNoInternet remembers the last state, so the popup is touched once per change, not
    // on each check.
    if (showPopupNoInternet) return;
    showPopupNoInternet = true;
    if (popupNoInternet) {
      // A popup with a ClosablePopup is closed through its own OnHide; any other is just
      // deactivated.
      if (auto* popup = popupNoInternet->GetComponent<ClosablePopup>())
        popup->OnHide();
      else
        popupNoInternet->SetActive(false);
    }
    timer = 0;
  } else {
    if (!showPopupNoInternet) return;
    showPopupNoInternet = false;
    Activate(popupNoInternet);
    timer = 0;
  }
}

}  // namespace boltbox
