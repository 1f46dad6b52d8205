/*
 * The balance is read afresh from UserData at each redraw, on enable and on UpDateCoin, so the
 * counter holds no copy of its own.
 */
#include "ui/hud/view_coin.h"

#include <string>

#include "game/state/event_dispatcher.h"
#include "game/state/user_data.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/hud/open_shop_page.h"

namespace boltbox {

void ViewCoin::Awake() {
  if (!btMe) return;
  // The Ref is tested at tap time, so the listener does not rely on the counter still existing.
  btMe->AddListener([self = engine::Ref<ViewCoin>(this)] {
    if (self) self->OnTap();
  });
}

void ViewCoin::OnEnable() { SetTextCoin(); }

void ViewCoin::Start() { RegisterListener(this, EventID::UpDateCoin, &ViewCoin::SetTextCoin); }

void ViewCoin::SetTextCoin() {
  if (textCoin) textCoin->setText(std::to_string(UserData::CountCoin()));
}

void ViewCoin::OnTap() { OpenShopPage(*this, OpenTypeShop::coin); }

}  // namespace boltbox
