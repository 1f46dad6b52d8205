#pragma once
// The daily sign-in popup: the seven-day calendar, today's claim (plain, or doubled after a
// rewarded advert) and the recovery of a missed day after a rewarded advert. Every claim is saved
// in the sign-in record before anything is granted, so a day is never paid twice; the granted
// rewards then show in the reward popup. It sits on the popup's object next to its AnimationPopup,
// which opens and closes it.
//
// Build it with its object inactive and fill the fields before the first activation: the record
// is loaded then.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/state/config_daily_sign_in.h"
#include "game/state/daily_reward_data.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"
#include "ui/popups/data_reward.h"

namespace engine::ui {
class Button;
}

namespace boltbox {

class DailyRewardCell;
class PopupReceiveReward;

class PopupSignIn : public engine::Component {
 public:
  static constexpr const char* kDoubledPlacement = "bonus_reward_signin";
  static constexpr const char* kRecoverPlacement = "recover_singlein";
  static constexpr int kPlain = 1;
  static constexpr int kDoubled = 2;

  ConfigDailySignIn configDailySignIn;
  std::vector<engine::Ref<DailyRewardCell>> dailyRewardItems;  // the seven days, day 1 first
  engine::Ref<PopupReceiveReward> popupReceiveReward;
  engine::Ref<engine::ui::Button> btClaim, btClaimDouble;
  int selectedRewardIndex = 0;  // the day the claim buttons act on
  DailyRewardData dailyRewardData;
  // A power-up's picture from its icon path, for the reward popup.
  std::function<std::optional<engine::Sprite>(const std::string& path)> loadSprite;

  // The claim buttons: today's reward with the multiplier, 1 at once, 2 once a rewarded advert is
  // watched to its end. Nothing when today is claimed or is not one of the seven days.
  void OnSignInTapped(int rewardPrize);
  void UpdateView();
  void ShowReward(const std::vector<DataReward>& rewards);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // A missed day's recover button: a rewarded advert watched to its end claims that day plainly.
  void Recover(int dayIndex);
  // The selected day, saved as claimed before anything is paid.
  void Claim(int multiplier);
  void GrantPowerUp(const PowerUpSignIn& powerUp, int multiplier, std::vector<DataReward>& granted);
  void GrantCoins(int coins, int multiplier, std::vector<DataReward>& granted);
  void SetClaimButtonsInteractable(bool interactable);
};

}  // namespace boltbox
