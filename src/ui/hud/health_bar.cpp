/*
 * Shows the heart state in one of three ways: infinite, full, or counting down to the next heart.
 * Heart events and activation choose which parts are visible, while the two Helper countdowns only
 * rewrite text. SetStatusInfinity handles the change of mode and leans on SetUpUI for the rest.
 */
#include "ui/hud/health_bar.h"

#include <string>

#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/user_data.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/hud/clock_text.h"
#include "ui/hud/open_shop_page.h"
#include "ui/hud/set_shown.h"

namespace boltbox {
void HealthBar::Awake() {
  if (!btMe) return;
  btMe->AddListener([self = engine::Ref<HealthBar>(this)] {
    if (self) self->OnTap();
  });
}

void HealthBar::OnEnable() { SetUpUI(); }

void HealthBar::Start() {
  if (Helper* helper = Helper::instance) {
    infinityTick_ = helper->updateTextInfinityHeart.Subscribe(*this, [this](int t) { UpdateTimeInfinity(t); });
    heartTick_ = helper->updateTextTimeHeart.Subscribe(*this, [this](int t) { UpdateTimeHeart(t); });
  }
  RegisterListener(this, EventID::UpDateHeart, &HealthBar::SetUpUI);
  RegisterListener(this, EventID::EndTimeHeart, &HealthBar::SetUpUI);
  RegisterListener(this, EventID::SetStatusInfinityHeart, &HealthBar::SetStatusInfinity);
}

void HealthBar::OnDestroy() {
  // The Helper may already be gone when the bar is destroyed, in which case there is nothing to
  // unsubscribe from.
  if (Helper* helper = Helper::instance) {
    helper->updateTextInfinityHeart.Unsubscribe(infinityTick_);
    helper->updateTextTimeHeart.Unsubscribe(heartTick_);
  }
}

void HealthBar::SetUpUI() {
  if (UserData::Is_heart_infinite()) {
    SetShown(iconInfinity, true);
    SetShown(textInfinityHeart, true);
    SetShown(iconAdd, false);
    SetShown(notiMaxHeart, false);
    SetShown(textTime, false);
    SetShown(textHeart, false);
    return;
  }
  // This branch does not hide the infinity mark or its countdown; SetStatusInfinity does that
  // before it calls here.
  const int hearts = UserData::CountHeart();
  const bool full = hearts >= Helper::MAX_HEART;
  SetShown(iconAdd, !full);
  SetShown(notiMaxHeart, full);
  SetShown(textTime, !full);
  SetText(textHeart, std::to_string(hearts));
}

void HealthBar::SetStatusInfinity() {
  const bool infinite = UserData::Is_heart_infinite();
  SetShown(iconInfinity, infinite);
  SetShown(textInfinityHeart, infinite);
  SetShown(textHeart, !infinite);
  SetShown(iconAdd, !infinite);
  if (infinite) {
    SetShown(notiMaxHeart, false);
  } else {
    // The refill has to come before SetUpUI, which reads the count to choose between the full
    // notice and the countdown.
    UserData::CountHeart(Helper::MAX_HEART);
    SetUpUI();
    SetShown(notiMaxHeart, true);
  }
  // Neither case has a next heart to wait for: hearts are infinite or have just been refilled.
  SetShown(textTime, false);
}

void HealthBar::UpdateTimeHeart(int timeCountDown) {
  // At zero the last text stays and TimeRun is not called.
  if (timeCountDown <= 0) return;
  // 754 s gives 12 and 34, shown as "12:34".
  SetText(textTime, ClockText(timeCountDown / 60 % 60, timeCountDown % 60));
  if (!TimeRun.empty()) TimeRun(timeCountDown);
}

void HealthBar::UpdateTimeInfinity(int timeCountDown) {
  if (timeCountDown == 0) return;
  // Minutes past the last whole hour: 5400 s gives 90 - 60 = 30, shown as "1h 30m".
  const int minutes = timeCountDown / 60 - timeCountDown / 3600 * 60;
  // A whole hour left reads "1h 0m": as minutes and seconds it would read "00:00".
  if (timeCountDown >= 3600)
    SetText(textInfinityHeart, std::to_string(timeCountDown / 3600 % 60) + "h " + std::to_string(minutes) + "m");
  else
    SetText(textInfinityHeart, ClockText(minutes, timeCountDown % 60));
}

void HealthBar::OnTap() { OpenShopPage(*this, OpenTypeShop::bundles); }

}  // namespace boltbox
