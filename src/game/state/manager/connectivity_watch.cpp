/*
 * Opens and closes the no-internet notice as reachability changes, using the flags and timer kept
 * on the Helper.
 */
#include "game/state/manager/connectivity_watch.h"

#include "game/state/closable_popup.h"
#include "game/state/helper.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/services/reachability.h"

namespace boltbox {

// Reads through remoteConfig, which must be set before this is called.
void ConnectivityWatch::SetStatusCheckInternet() const { manager().checkInternet = manager().remoteConfig->checkInternet; }

bool ConnectivityWatch::Reachable() const {
  const auto* reachability = manager().engine().FindSystem<engine::Reachability>();
  // Without a Reachability system the device counts as online, so the notice doesn't open.
  return !reachability || reachability->IsReachable();
}

void ConnectivityWatch::CheckInternet() const {
  Helper& helper = manager();
  if (!helper.checkInternet) return;
  helper.timer += helper.engine().time().deltaTime;
  if (helper.timer <= helper.waitTimeCheckInternet) return;
  if (Reachable()) {
    // showPopupNoInternet is true while the notice is closed and may be opened, so here there is
    // nothing to close.
    if (helper.showPopupNoInternet) return;
    helper.showPopupNoInternet = true;
    if (const auto& notice = helper.popupNoInternet) {
      if (auto* popup = notice->GetComponent<ClosablePopup>())
        popup->OnHide();
      else
        notice->SetActive(false);
    }
    // After a change the full wait must pass again before the next one.
    helper.timer = 0;
  } else {
    if (!helper.showPopupNoInternet) return;
    helper.showPopupNoInternet = false;
    if (helper.popupNoInternet) helper.popupNoInternet->SetActive(true);
    helper.timer = 0;
  }
}

}  // namespace boltbox
