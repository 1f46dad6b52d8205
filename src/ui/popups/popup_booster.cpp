/*
 * Presents one power-up and delivers it. SetUpUI opens the popup and stores the price and type
 * that the tap handlers rely on, so it must run before them. Coins, advert and free gift each do
 * their own checks or bookkeeping, then meet in ActionBuy, which closes the popup, adds one to the
 * stored count, logs the event and announces the purchase.
 */
#include "ui/popups/popup_booster.h"

#include <memory>

#include "game/state/event_dispatcher.h"
#include "game/state/profile_store.h"
#include "game/state/status_show_shop.h"
#include "game/state/user_data.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/const_event_name.h"
#include "services/event_controller.h"
#include "services/velbor_bridge.h"
#include "ui/hud/set_shown.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/rewarded_once.h"

namespace boltbox {
void PopupBooster::SetUpUI(const DataPowerUp& data) {
  Open();
  price = data.price;
  typePowerUp = data.typePowerUp;
  if (isPopupUnlock) {
    const auto index = static_cast<std::size_t>(typePowerUp);
    // A type beyond the picture list keeps the old name picture and logs a warning.
    if (imgName && index < spriteNames.size()) {
      imgName->setSprite(spriteNames[index]);
      imgName->SetNativeSize();
    } else if (imgName) {
      engine::LogWarning("Booster popup: no name picture for " + std::string(PowerUpName(typePowerUp)));
    }
  } else {
    SetText(textName, data.name);
    SetText(textPrice, std::to_string(price));
  }
  SetText(textDescription, data.description);
  if (icon && loadSprite) {
    if (std::optional<engine::Sprite> picture = loadSprite(data.icon)) {
      icon->setSprite(std::move(picture));
      icon->SetNativeSize();
    } else {
      engine::LogWarning("Booster popup: no picture at " + data.icon);
    }
  }
}

void PopupBooster::OnTapBuyByCoin() {
  const int coins = UserData::CountCoin();
  // Having exactly the price is enough and leaves zero coins.
  if (coins < price) {
    PostEvent(this, EventID::ShowShop, StatusShowShop{.statusShow = true, .typeOpen = OpenTypeShop::coin});
    return;
  }
  // The new balance is stored before the event goes out, so listeners that read it see the reduced
  // amount.
  UserData::CountCoin(coins - price);
  PostEvent(this, EventID::UpDateCoin);
  ActionBuy();
}

void PopupBooster::OnTapBuyByVideo() {
  // ActionBuy is handed over as the reward callback instead of being called here, so opening the
  // advert grants nothing by itself.
  ShowRewardedOnce(this, "buy_booster_" + std::string(PowerUpName(typePowerUp)), &PopupBooster::ActionBuy,
                   "Booster popup");
}

void PopupBooster::OnTapGetIt() {
  // Records the free gift as received under the power-up's name before granting it.
  UserData::SetStatusReceivePowerUpFree(PowerUpName(typePowerUp));
  ActionBuy();
}

void PopupBooster::ActionBuy() {
  Close();
  const std::string_view name = PowerUpName(typePowerUp);
  // The saturating addition keeps a count at its limit from wrapping round.
  UserData::SetValuePowerUp(name, profile::SaturatingAdd(UserData::GetValuePowerUp(name), 1));
  const std::string level = std::to_string(UserData::LevelUnlocked());
  if (EventController::instance)
    EventController::instance->LogEvent(ConstEventName::buy_booster, "name_booster", "level", name, level);
  else
    engine::LogWarning("Analytics: buy_booster not sent, the analytics facade is gone");
  PostEvent(this, EventID::BuyPowerUp, typePowerUp);
}

void PopupBooster::Open() {
  auto* animation = gameObject().GetComponent<AnimationPopup>();
  // An inactive popup opens by activation, so calling OnShow as well would start its opening
  // twice; only one already active with an animation needs the direct call.
  if (!gameObject().activeSelf() || !animation) {
    gameObject().SetActive(true);  // activation runs the popup's opening
    return;
  }
  animation->OnShow();
}

void PopupBooster::Close() {
  if (auto* animation = gameObject().GetComponent<AnimationPopup>())
    animation->OnHide();
  else
    gameObject().SetActive(false);
}

}  // namespace boltbox
