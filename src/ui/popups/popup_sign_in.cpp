/*
 * Runs the daily sign-in: it shows each day's state, pays today's reward plain or doubled, and
 * recovers missed days for an advert. Taps end in Claim, which pays the day in
 * selectedRewardIndex, marks it claimed and refreshes the cells. UpdateView points that index at
 * today while today is unclaimed, and Recover moves it to a missed day just before claiming.
 * Adverts end later than the tap, so Claim repeats the check that the day is still open.
 */
#include "ui/popups/popup_sign_in.h"

#include <cstdint>
#include <string>

#include "game/state/date_text.h"
#include "game/state/event_dispatcher.h"
#include "game/state/type_update_ui_home_screen.h"
#include "game/state/user_data.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "ui/popups/daily_reward_cell.h"
#include "ui/popups/popup_receive_reward.h"
#include "ui/popups/rewarded_once.h"

namespace boltbox {
namespace {

constexpr const char* kWho = "Sign-in popup";

// Worked out in 64 bits, where the product and sum of any three ints fit, then brought back to
// int: 3 held plus 1 times 2 gives 5.
int Added(int held, int amount, int multiplier) {
  return SaturateToInt(static_cast<std::int64_t>(held) + static_cast<std::int64_t>(amount) * multiplier);
}

}  // namespace

void PopupSignIn::Awake() { dailyRewardData = DailyRewardData::GetInstanceFromData(); }

void PopupSignIn::OnEnable() {
  // Index 0 is only a starting value; UpdateView replaces it when today can be claimed.
  selectedRewardIndex = 0;
  UpdateView();
}

void PopupSignIn::OnDisable() {
  // Only a live scene's bus has a home screen listening; a scene being torn down has none.
  if (EventDispatcher* bus = EventDispatcher::Current())
    bus->PostEvent(EventID::UpdateUiHomeScreen, TypeUpdateUiHomeScreen::noti);
}

void PopupSignIn::UpdateView() {
  const int today = dailyRewardData.GetTodayIndex();
  engine::LogDebug("daySignin = " + std::to_string(today));
  bool claimable = false;
  for (int a = 0; a < static_cast<int>(dailyRewardItems.size()); ++a) {
    DailyRewardCell* cell = dailyRewardItems[static_cast<std::size_t>(a)].get();
    if (!cell) continue;
    cell->dayId = a;
    cell->actionRecover = [self = engine::Ref<PopupSignIn>(this)](int dayIndex) {
      if (self) self->Recover(dayIndex);
    };
    // With today at 2, days 0 and 1 take their stored state, day 2 is current or claimed, and
    // later days are normal.
    if (a < today) {
      cell->state = dailyRewardData.GetDayState(a);
    } else if (a == today) {
      if (dailyRewardData.IsDayClaimed(a)) {
        cell->state = DailyRewardItemState::claimed;
      } else {
        cell->state = DailyRewardItemState::current;
        // After a recovery this moves the index back from the missed day to today, so the claim
        // buttons pay the right day.
        selectedRewardIndex = a;
        claimable = true;
      }
    } else {
      cell->state = DailyRewardItemState::normal;
    }
    const auto& bonus = configDailySignIn.day7_bonusReward;
    const auto& daily = configDailySignIn.dailyRewards;
    // The bonus day needs both entries, coins first and power-up second. A day without configured
    // data keeps its cell's earlier contents, but its state is still updated.
    if (a == DailyRewardCell::kBonusDay && bonus.size() >= 2)
      cell->UpdateDataView(bonus[0], &bonus[1]);
    else if (a < DailyRewardCell::kBonusDay && a < static_cast<int>(daily.size()))
      cell->UpdateDataView(daily[static_cast<std::size_t>(a)], nullptr);
    cell->UpdateStateView();
  }
  // Before the first day and after the seventh no day is today's, so there is nothing to claim.
  SetClaimButtonsInteractable(claimable);
}

void PopupSignIn::OnSignInTapped(int rewardPrize) {
  if (dailyRewardData.IsDayClaimed(selectedRewardIndex)) return;
  // The claim buttons pay today's reward only: a missed day is recovered, a day to come waits, and
  // a popup left open past midnight shows the new day first.
  if (selectedRewardIndex != dailyRewardData.GetTodayIndex()) {
    UpdateView();
    return;
  }
  // Only the doubled claim waits for an advert; any other value is used as the multiplier at once.
  if (rewardPrize == kDoubled) {
    ShowRewardedOnce(this, kDoubledPlacement, [](PopupSignIn& popup) { popup.Claim(kDoubled); }, kWho);
    return;
  }
  Claim(rewardPrize);
}

void PopupSignIn::Recover(int dayIndex) {
  if (dailyRewardData.GetDayState(dayIndex) != DailyRewardItemState::recover) return;
  ShowRewardedOnce(
      this, kRecoverPlacement,
      [dayIndex](PopupSignIn& popup) {
        // Set only when the reward is earned, so an advert that fails leaves the selected day
        // alone.
        popup.selectedRewardIndex = dayIndex;
        popup.Claim(kPlain);
      },
      kWho);
}

void PopupSignIn::Claim(int multiplier) {
  const int day = selectedRewardIndex;
  // A doubled claim's advert may end after the day was claimed another way.
  if (dailyRewardData.IsDayClaimed(day)) return;
  const auto& daily = configDailySignIn.dailyRewards;
  const auto& bonus = configDailySignIn.day7_bonusReward;
  // Checked before the day is marked, so a day with no reward set stays unclaimed. It also keeps
  // the daily and bonus lookups below in range.
  const bool configured = day == DailyRewardCell::kBonusDay
                              ? bonus.size() >= 2
                              : day >= 0 && day < DailyRewardCell::kBonusDay && day < static_cast<int>(daily.size());
  if (!configured) {
    engine::LogError(std::string(kWho) + ": no reward is set for day " + std::to_string(day + 1) + "; nothing is claimed");
    return;
  }
  // Marked and saved before anything is granted, so a repeated call for this day stops at the
  // check above.
  dailyRewardData.SetDayClaimed(day);
  dailyRewardData.SaveData();

  std::vector<DataReward> granted;
  if (day == DailyRewardCell::kBonusDay) {
    // The power-up is granted before the coins, which is also the order of the cells in the reward
    // popup.
    GrantPowerUp(bonus[1].powerUp, multiplier, granted);
    GrantCoins(bonus[0].coinTotal, multiplier, granted);
  } else if (const DailyRewardCellData& item = daily[static_cast<std::size_t>(day)];
             item.rewardType == EnumRewardType::powerup) {
    GrantPowerUp(item.powerUp, multiplier, granted);
  } else {
    GrantCoins(item.coinTotal, multiplier, granted);
  }
  ShowReward(granted);
  UpdateView();
}

void PopupSignIn::GrantPowerUp(const PowerUpSignIn& powerUp, int multiplier, std::vector<DataReward>& granted) {
  const std::string_view name = PowerUpName(powerUp.type);
  UserData::SetValuePowerUp(name, Added(UserData::GetValuePowerUp(name), powerUp.amount, multiplier));
  // The popup shows the amount gained, not the new stock, so Added starts from 0: with 3 held and
  // 1 doubled, 5 is stored and 2 is shown.
  granted.push_back({.type = RewardType::powerup,
                     .icon = loadSprite ? loadSprite(powerUp.icon) : std::nullopt,
                     .amount = Added(0, powerUp.amount, multiplier)});
}

void PopupSignIn::GrantCoins(int coins, int multiplier, std::vector<DataReward>& granted) {
  UserData::CountCoin(Added(UserData::CountCoin(), coins, multiplier));
  // Posted after the balance is stored, so a listener that reads it gets the new total.
  PostEvent(this, EventID::UpDateCoin);
  granted.push_back({.type = RewardType::coin, .icon = std::nullopt, .amount = Added(0, coins, multiplier)});
}

void PopupSignIn::ShowReward(const std::vector<DataReward>& rewards) {
  if (popupReceiveReward)
    popupReceiveReward->ShowReward(rewards);
  else
    engine::LogWarning(std::string(kWho) + ": no reward popup, the rewards granted are not shown");
}

void PopupSignIn::SetClaimButtonsInteractable(bool interactable) {
  if (btClaim) btClaim->setInteractable(interactable);
  if (btClaimDouble) btClaimDouble->setInteractable(interactable);
}

}  // namespace boltbox
