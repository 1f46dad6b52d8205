/*
 * Offers a player without hearts a paid refill or an advert life, and lets one opening pay out
 * once. Both paths set offerTaken_, disable the two offer buttons and start the same heart pulse,
 * whose last step calls Reload. Reload closes the popup at home and loads the main scene in
 * gameplay, so hearts and coins are stored in the same call that starts the pulse. OnEnable clears
 * offerTaken_ for the next opening, while the countdown subscription lasts from Start to
 * OnDestroy.
 */
#include "ui/popups/popup_out_live.h"

#include <memory>

#include "game/state/const_tables.h"
#include "game/state/event_dispatcher.h"
#include "game/state/status_show_shop.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/velbor_bridge.h"
#include "ui/hud/clock_text.h"
#include "ui/hud/health_bar.h"
#include "ui/hud/open_shop_page.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/label_number.h"
#include "ui/popups/popup_scene_actions.h"
#include "ui/popups/rewarded_once.h"

namespace boltbox {

// Taking the whole hours off keeps the minutes below 60: 3725 seconds give 62 - 1 * 60 = 2 minutes
// and 3725 % 60 = 5 seconds.
std::string PopupOutLive::FormatTime(int secondsLeft) {
  return ClockText(secondsLeft / 60 - secondsLeft / 3600 * 60, secondsLeft % 60);
}

void PopupOutLive::SetTextTime(int secondsLeft) {
  if (textTime) textTime->setText(FormatTime(secondsLeft));
}

void PopupOutLive::Awake() {
  if (!textPriceRefill) {
    engine::LogWarning("Out-of-lives popup: no refill price label, the price stays " + std::to_string(priceRefill));
    return;
  }
  // The label decides the price that is charged; text that does not parse leaves priceRefill at
  // the value it was built with.
  if (std::optional<int> price = ParseLabelNumber(textPriceRefill->text()))
    priceRefill = *price;
  else
    engine::LogError("Out-of-lives popup: refill price label \"" + textPriceRefill->text() +
                     "\" is not a whole number, the price stays " + std::to_string(priceRefill));
}

void PopupOutLive::OnEnable() {
  offerTaken_ = false;
  SetOffersInteractable(true);
}

void PopupOutLive::Start() {
  if (!healthBar) {
    engine::LogWarning("Out-of-lives popup: no hearts bar, the time to the next heart is not shown");
    return;
  }
  // The handle is kept because OnDestroy needs it to unsubscribe; the callback uses this popup
  // directly.
  timeTick_ = healthBar->TimeRun.Subscribe(*this, [this](int secondsLeft) { SetTextTime(secondsLeft); });
}

void PopupOutLive::OnDestroy() {
  if (healthBar) healthBar->TimeRun.Unsubscribe(timeTick_);
}

void PopupOutLive::OnTapRefill() {
  if (offerTaken_) return;
  const int coins = UserData::CountCoin();
  // A balance equal to the price is enough. With less, home closes the popup before the shop page
  // opens, while gameplay posts ShowShop and leaves the popup up. offerTaken_ stays false, so the
  // refill can be tapped again afterwards.
  if (coins < priceRefill) {
    if (inHome) {
      Close();
      OpenShopPage(*this, OpenTypeShop::coin);
    } else {
      PostEvent(this, EventID::ShowShop, StatusShowShop{.statusShow = true, .typeOpen = OpenTypeShop::coin});
    }
    return;
  }
  // Set before coins move, so a second tap, or an advert that ends later, finds the offer taken.
  offerTaken_ = true;
  UserData::quitLose(false);
  SetOffersInteractable(false);
  UserData::CountCoin(coins - priceRefill);
  PostEvent(this, EventID::UpDateCoin);
  UserData::CountHeart(kHeartsAfterRefill);
  PostEvent(this, EventID::UpDateHeart);
  UpdateHeartTimer("Out-of-lives popup");
  PulseHeart(true);
}

void PopupOutLive::OnTapMoreLife() {
  if (offerTaken_) return;
  ShowRewardedOnce(this, kRewardedPlacement, &PopupOutLive::GrantMoreLife, "Out-of-lives popup");
}

void PopupOutLive::GrantMoreLife() {
  // Checked again after OnTapMoreLife, because the refill can be bought while the advert is still
  // pending.
  if (offerTaken_) return;
  offerTaken_ = true;
  UserData::quitLose(false);
  SetOffersInteractable(false);
  if (textHeart) textHeart->SetActive(false);
  PulseHeart(false);
  // In the gameplay scene the reload replays the level without spending a heart instead.
  if (inHome) {
    UserData::CountHeart(kHeartsAfterMoreLife);
    PostEvent(this, EventID::UpDateHeart);
    UpdateHeartTimer("Out-of-lives popup");
  }
}

void PopupOutLive::OnTapClose() {
  if (inHome)
    Close();
  else
    LoadSceneThroughManager(*this, ConstScene::home);
}

void PopupOutLive::ShowBtClose() {
  // The popup may be destroyed during the delay, so the callback holds a Ref and tests it before
  // use.
  DelayRealtime(kCloseButtonDelay, [self = engine::Ref<PopupOutLive>(this)] {
    if (self && self->btClose) self->btClose->SetActive(true);
  });
}

void PopupOutLive::SetOffersInteractable(bool interactable) {
  if (btRefill) btRefill->setInteractable(interactable);
  if (btMoreLife) btMoreLife->setInteractable(interactable);
}

// Snaps the heart to 0.75, grows it to full size in 0.2 s, shrinks it in 0.15 s and rests 0.35 s,
// so Reload runs after 0.7 s. Without viewHeart, plain intervals of the same length keep that
// timing.
void PopupOutLive::PulseHeart(bool refill) {
  namespace tween = engine::tween;
  if (imageHeart && spriteAf) imageHeart->setSprite(spriteAf);
  tween::Sequence pulse = tween::CreateSequence(engine::Ref<PopupOutLive>(this));
  if (viewHeart) {
    engine::Transform& heart = viewHeart->transform();
    heart.setLocalScale({kPulseScale, kPulseScale, kPulseScale});
    pulse.Append(tween::Scale(heart, 1.0f, kPulseGrowSeconds).SetEase(tween::Ease::OutCirc));
  } else {
    engine::LogWarning("Out-of-lives popup: no heart to pulse");
    pulse.AppendInterval(kPulseGrowSeconds);
  }
  if (refill) {
    // Appended between growing and shrinking, so the new count appears when the heart is at full
    // size.
    pulse.AppendCallback([self = engine::Ref<PopupOutLive>(this)] {
      if (!self || !self->textHeart) return;
      if (auto* text = self->textHeart->GetComponent<engine::ui::Text>())
        text->setText(std::to_string(kHeartsAfterRefill));
    });
  }
  if (viewHeart)
    pulse.Append(
        tween::Scale(viewHeart->transform(), kPulseScale, kPulseShrinkSeconds).SetEase(tween::Ease::InSine));
  else
    pulse.AppendInterval(kPulseShrinkSeconds);
  pulse.AppendInterval(kPulseRestSeconds);
  pulse.AppendCallback([self = engine::Ref<PopupOutLive>(this)] {
    if (self) self->Reload();
  });
}

void PopupOutLive::Reload() {
  if (inHome)
    Close();
  else
    LoadSceneThroughManager(*this, ConstScene::main);
}

void PopupOutLive::Close() {
  if (auto* animation = gameObject().GetComponent<AnimationPopup>())
    animation->OnHide();
  else
    gameObject().SetActive(false);
}

}  // namespace boltbox
