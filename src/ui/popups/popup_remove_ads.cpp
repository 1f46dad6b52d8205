/*
 * Sells one fixed pack through ShopStore and releases a waiting hard-level notice on closing. The
 * purchase callback and the close button both end in Close, so the notice is handled in one place.
 */
#include "ui/popups/popup_remove_ads.h"

#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/shop_packs.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "services/shop/shop_store.h"
#include "ui/popups/animation_popup.h"

namespace boltbox {

void PopupRemoveAds::Awake() { instance = this; }

void PopupRemoveAds::OnDestroy() {
  // Clears the pointer only if it is still this popup's, so a newer popup that has registered
  // itself stays reachable.
  if (instance == this) instance = nullptr;
}

void PopupRemoveAds::OnTapBuy() {
  if (!ShopStore::instance) {
    engine::LogWarning("Remove-ads offer: no store, nothing bought");
    return;
  }
  ShopStore::instance->Buy(kRemoveAdsPackIndex, [self = engine::Ref<PopupRemoveAds>(this)](const std::vector<ShopReward>&) {
    if (self) self->Close();
  });
}

void PopupRemoveAds::OnTapClose() { Close(); }

void PopupRemoveAds::Close() {
  if (Helper* helper = Helper::instance; helper && helper->showLevelHardAfterCloseRemoveAds) {
    // Reset before the event is posted, so one request opens one notice.
    helper->showLevelHardAfterCloseRemoveAds = false;
    PostEvent(this, EventID::LevelHard);
  }
  if (auto* animation = gameObject().GetComponent<AnimationPopup>())
    animation->OnHide();
  else
    gameObject().SetActive(false);
}

}  // namespace boltbox
