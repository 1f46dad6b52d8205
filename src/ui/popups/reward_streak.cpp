/*
 * Takes a prize box from locked through ready to claimed and pays out its contents. SetData works
 * out the state from the saved data. A tap on a ready box marks it claimed in memory and plays the
 * opening, and Grant follows after a short delay, or at once if the box is disabled first. Grant
 * saves the claim, adds the coins, power-ups and hearts, and gathers the list that the popup shows
 * at the end.
 */
#include "ui/popups/reward_streak.h"

#include <cstdint>
#include <string>
#include <vector>

#include "game/state/date_text.h"
#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/type_power_up.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "ui/popups/data_reward.h"
#include "ui/popups/popup_win_streak.h"
#include "ui/popups/preview_reward_streak.h"

namespace boltbox {
namespace {

constexpr const char* kReadyLoop = "ReadyLoop";
constexpr const char* kGrant = "Grant";

// The sum is formed in 64 bits because adding two large ints could overflow before SaturateToInt
// gets to see the result.
int Added(int held, int amount) { return SaturateToInt(std::int64_t{held} + amount); }

}  // namespace

void RewardStreak::Start() {
  if (btMe) btMe->AddListener([self = engine::Ref<RewardStreak>(this)] {
    if (self) self->OnTap();
  });
  if (previewReward) previewReward->SetData(dataReward);
}

void RewardStreak::SetData(const DataRewardStreak& data, PopupWinStreak* popup) {
  dataReward = data;
  popupWinStreak = popup;
  // A loop started for earlier data has to stop here, or a box that is now locked or claimed would
  // go on jumping.
  CancelInvoke(kReadyLoop);
  isGeted = UserData::GetStatusGetWinStreak(data.levelStreak);
  statusClaim = UserData::WinStreak() >= data.levelStreak;
  // At a streak of 5, an unclaimed tier 3 is ready and tier 7 is locked. The claim is tested first
  // below, so a claimed tier stays open even if the streak has since dropped under it.
  const bool ready = statusClaim && !isGeted;
  if (lightFx) lightFx->SetActive(ready);
  if (isGeted)
    Play("idle2");
  else if (!statusClaim)
    Play("idle1");
  else
    ReadyLoop();
}

void RewardStreak::Play(const char* animation) {
  if (animBox) animBox->SetAnimation(0, animation, false);
}

// Each run books the next one 1.5 to 2.2 s ahead, so the jumping goes on until kReadyLoop is
// cancelled by name.
void RewardStreak::ReadyLoop() {
  Play("action1");
  Invoke(kReadyLoop, engine().random().Range(kReadyAgainMin, kReadyAgainMax), [this] { ReadyLoop(); });
}

void RewardStreak::OnTap() {
  if (isGeted) return;
  if (statusClaim) {
    Claim();
    return;
  }
  if (previewReward) previewReward->Show();
}

void RewardStreak::Claim() {
  // A campaign may have ended while the popup stayed open: its boxes are then shown afresh.
  if (popupWinStreak && !popupWinStreak->ClaimStillDue(dataReward.levelStreak)) {
    popupWinStreak->RefreshCampaign();
    return;
  }
  // Set before the delay, so that a second tap while the lid is lifting is ignored by OnTap. The
  // saved claim is written only in Grant.
  isGeted = true;
  CancelInvoke(kReadyLoop);
  Play("action2");
  grantPending_ = true;
  Invoke(kGrant, kGrantDelay, [this] { Grant(); });
}

// Cancels the delayed call before granting directly, so that one claim does not reach Grant twice.
void RewardStreak::OnDisable() {
  if (!grantPending_) return;
  CancelInvoke(kGrant);
  Grant();
}

void RewardStreak::Grant() {
  grantPending_ = false;
  const int tier = dataReward.levelStreak;
  // isGeted is only this box's own copy, so the saved claim is read once more before paying.
  if (UserData::GetStatusGetWinStreak(tier)) {
    engine::LogWarning("Win-streak box " + std::to_string(tier) + ": already claimed, nothing is granted again");
    return;
  }
  UserData::SetStatusGetWinStreak(tier, true);
  if (lightFx) lightFx->SetActive(false);

  std::vector<DataReward> granted;
  if (dataReward.coin > 0) {
    UserData::CountCoin(Added(UserData::CountCoin(), dataReward.coin));
    PostEvent(this, EventID::UpDateCoin);
    granted.push_back({.type = RewardType::coin, .amount = dataReward.coin});
  }
  for (const PowerUpSignIn& powerUp : dataReward.powerUp) {
    const std::string_view name = PowerUpName(powerUp.type);
    granted.push_back({.type = RewardType::powerup,
                       .icon = popupWinStreak ? popupWinStreak->PowerUpPicture(powerUp.icon) : std::nullopt,
                       .amount = powerUp.amount});
    // Stores the new total, while the list above carries only the gift: holding 2 and winning 3
    // saves 5 and shows 3.
    UserData::SetValuePowerUp(name, Added(UserData::GetValuePowerUp(name), powerUp.amount));
  }
  if (dataReward.timeInfynity > 0) {
    UserData::Is_heart_infinite(true);
    granted.push_back({.type = RewardType::heart, .amount = dataReward.timeInfynity});
    // The prize is in minutes and the timer takes seconds, so 15 becomes 900; the product is
    // formed in 64 bits for the same reason as in Added.
    const int seconds = SaturateToInt(std::int64_t{dataReward.timeInfynity} * 60);
    if (Helper::instance)
      Helper::instance->StartTimerBundle(seconds, /*incremental=*/true);
    else
      engine::LogWarning("Win-streak box: no game manager, the infinite hearts' countdown does not start");
  }
  // Everything has been stored by now, so without a popup only the display is left out.
  if (popupWinStreak) popupWinStreak->ShowReward(granted);
}

}  // namespace boltbox
