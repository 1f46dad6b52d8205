/*
 * Runs a prize wheel with a daily limit, where a turn is either free or paid for with a rewarded
 * advert. BtSpin picks the way in, StartSpin draws the prize and sets the wheel going, Update
 * moves it in fixed steps, and EndSpin saves the result and unlocks the buttons. The rotate flag
 * ties these together: while it is set no second spin can start and the count label leaves the
 * spin button alone. The lamps run on their own chain of timed waves, from OnEnable until
 * OnDisable.
 */
#include "ui/popups/popup_luck_spin.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/type_power_up.h"
#include "game/state/type_update_ui_home_screen.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/services/ad_mediation_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/hud/set_shown.h"
#include "ui/popups/cell_luck_spin.h"
#include "ui/popups/luck_spin_pick.h"
#include "ui/popups/popup_receive_reward.h"
#include "ui/popups/rewarded_once.h"

namespace boltbox {
namespace {

constexpr const char* kWho = "Lucky spin";
constexpr const char* kLampStart = "RunAnimLight";
// Waits end within a microsecond of their time; the wheel's step count does the same.
constexpr double kStepTolerance = 1e-6;

}  // namespace

// Replaces the fields' defaults with the configured values. Prizes are drawn from this copy of the
// weights, so later changes to configSpin.percentRewards do not reach it.
void PopupLuckSpin::Awake() {
  timeStop = configSpin.countDownFree;
  percentRewards = configSpin.percentRewards;
}

void PopupLuckSpin::Start() {
  // The cool-down can end while the popup is open; the offer then changes from advert to free on
  // the spot.
  EventDispatcher::Instance()->RegisterListener(
      EventID::CountDownSpinComplete, EventCallback::Make(this, "free", [this](const std::any&) {
        isFreeTurn = true;
        ShowLook();
      }));
  if (cellSpins.size() != configSpin.cellSpins.size())
    engine::LogError(std::string(kWho) + ": the wheel has " + std::to_string(cellSpins.size()) + " cells and the configuration " +
                     std::to_string(configSpin.cellSpins.size()) + " prizes");
  // Stops at the shorter list, so a mismatch leaves some cells without data but reads past neither
  // list.
  for (std::size_t i = 0; i < cellSpins.size() && i < configSpin.cellSpins.size(); ++i)
    if (cellSpins[i]) cellSpins[i]->UpdateDataView(configSpin.cellSpins[i]);
}

void PopupLuckSpin::OnEnable() {
  // Read afresh on each opening, as the cool-down may have ended or begun since the last one.
  isFreeTurn = UserData::Is_free_spin();
  ShowLook();
  UpdateCountLabel();
  Invoke(kLampStart, kLampsFirstDelay, [this] { RunAnimLight(); });
}

void PopupLuckSpin::OnDisable() {
  // Both the pending call and the running waves must be stopped, since a first wave that reaches
  // its end schedules the next round.
  CancelInvoke(kLampStart);
  if (firstWave_) StopRoutine(firstWave_);
  if (secondWave_) StopRoutine(secondWave_);
  // Only a live scene's bus has a home screen listening; a scene being torn down has none.
  if (!isFreeTurn)
    if (EventDispatcher* bus = EventDispatcher::Current()) bus->PostEvent(EventID::UpdateUiHomeScreen, TypeUpdateUiHomeScreen::noti);
}

void PopupLuckSpin::ShowLook() {
  SetShown(textFreeSpin, isFreeTurn);
  SetShown(objAdsSpin, !isFreeTurn);
}

void PopupLuckSpin::UpdateCountLabel() {
  const int spins = UserData::CountSpinDay();
  SetText(textDailySpinCount, "Daily spin count: " + std::to_string(spins) + "/" + std::to_string(configSpin.dailySpinCount));
  // Also back on when a new day gave the spins back since the day's last one.
  if (btSpin && !rotate) btSpin->setInteractable(spins < configSpin.dailySpinCount);
}

void PopupLuckSpin::BtSpin() {
  if (rotate) return;
  if (UserData::CountSpinDay() >= configSpin.dailySpinCount) {
    // Brings the label up to date and turns the button off when the day's spins ran out after it
    // was last refreshed.
    UpdateCountLabel();
    return;
  }
  if (isFreeTurn) {
    StartSpin();
    return;
  }
  ShowRewardedOnce(this, kPlacement, [](PopupLuckSpin& popup) { popup.StartSpin(); }, kWho);
}

void PopupLuckSpin::StartSpin() {
  // An advert's reward may come after the day's last spin was made another way.
  if (rotate || UserData::CountSpinDay() >= configSpin.dailySpinCount) return;
  // The smaller of the two counts, so a drawn index has both a cell and a weight: six cells with
  // five weights draw from 0 to 4.
  const int cells = std::min<int>(wheel.configCountId, static_cast<int>(percentRewards.size()));
  if (cells < 2) {
    engine::LogError(std::string(kWho) + ": a wheel needs two cells with weights to spin; it has " + std::to_string(cells));
    return;
  }
  const std::vector<float> weights(percentRewards.begin(), percentRewards.begin() + cells);
  rewardId = PickSpinPrize(weights, engine().random());
  // The prize fixes where the wheel stops, so the angle is set before rotate lets Update take the
  // first step.
  wheel.angleStop = wheel.CellAngle(rewardId);
  SetButtonsInteractable(false);
  spinIsFree_ = isFreeTurn;
  spinSeconds_ = 0;
  stepsTaken_ = 0;
  rotate = true;
}

void PopupLuckSpin::Update() {
  if (!rotate) return;
  // The wheel holds still while an advert covers it.
  if (const auto* sdk = engine().FindSystem<engine::AdMediationSdk>(); sdk && sdk->presentation()) return;
  spinSeconds_ += engine().time().deltaTime;
  // Steps are counted from the spin's total time and not per frame, so the frame rate does not
  // change the path. If a step took 0.02 s, 0.05 s would make 2 steps due and the other 0.01 s
  // would carry over. The tolerance keeps a sum that lands just under a whole step from losing it
  // to the next frame.
  const auto due = static_cast<int>(std::floor((spinSeconds_ + kStepTolerance) / LuckSpinWheel::kStepSeconds));
  // A long frame may owe several steps; rotate is tested too, so none is taken once the wheel has
  // come to rest.
  while (rotate && stepsTaken_ < due) {
    ++stepsTaken_;
    if (wheel.Step(rewardId)) {
      rotate = false;
      EndSpin();
    }
  }
  // Turned once per frame after the steps are done, which includes the frame in which the wheel
  // stops.
  if (targetTranform) targetTranform->transform().setLocalRotationZ(wheel.z);
}

void PopupLuckSpin::EndSpin() {
  const bool freeSpin = spinIsFree_;
  const auto index = static_cast<std::size_t>(rewardId);
  std::optional<DataReward> granted;
  if (index < configSpin.cellSpins.size()) {
    const CellSpin& prize = configSpin.cellSpins[index];
    if (prize.rewardType == EnumRewardType::powerup) {
      UserData::SpendSpinWithPrize(PowerUpName(prize.powerUp.type), prize.powerUp.amount, freeSpin, timeStop);
      granted = DataReward{.type = RewardType::powerup,
                           .icon = loadSprite ? loadSprite(prize.powerUp.icon) : std::nullopt,
                           .amount = prize.powerUp.amount};
    } else {
      // Any prize type other than a power-up is paid as coins.
      UserData::SpendSpinWithPrize({}, prize.coin.amountCoin, freeSpin, timeStop);
      PostEvent(this, EventID::UpDateCoin);
      granted = DataReward{.type = RewardType::coin, .amount = prize.coin.amountCoin};
    }
  } else {
    engine::LogError(std::string(kWho) + ": no prize is set for cell " + std::to_string(rewardId) + "; the spin pays nothing");
    // The spin is still used up when the cell has no prize, so the daily count moves on.
    UserData::SpendSpinWithPrize({}, 0, freeSpin, timeStop);
  }
  // Turns the spin button on whatever the count, so UpdateCountLabel has to come later: after the
  // fifth of five spins it switches the button off again. That works because Update clears rotate
  // before calling EndSpin.
  SetButtonsInteractable(true);
  if (freeSpin) {
    isFreeTurn = false;
    if (Helper::instance) Helper::instance->StartTimerSpin(timeStop);
    ShowLook();
  }
  UpdateCountLabel();
  // The reward is copied into the callback because granted is gone by the time the delay ends.
  if (granted) DelayRealtime(kGrantDelaySeconds, [this, reward = *granted] { ShowGranted(reward); });
}

void PopupLuckSpin::ShowGranted(DataReward reward) {
  if (popupReceiveReward)
    popupReceiveReward->ShowReward({std::move(reward)});
  else
    engine::LogWarning(std::string(kWho) + ": no reward popup, the prize granted is not shown");
}

void PopupLuckSpin::SetButtonsInteractable(bool interactable) {
  if (btSpin) btSpin->setInteractable(interactable);
  if (btClose) btClose->setInteractable(interactable);
}

void PopupLuckSpin::RunAnimLight() {
  if (!gameObject().activeInHierarchy()) return;
  // Only the first wave schedules the next round; if both did, the number of waves would double
  // each time.
  firstWave_ = StartRoutine(LampWave(/*scheduleNext=*/true));
  secondWave_ = StartRoutine(LampWave(/*scheduleNext=*/false));
}

engine::Routine PopupLuckSpin::LampWave(bool scheduleNext) {
  // The second wave trails the first by 0.15 s, a little under three lamps at 0.055 s each, and
  // flips each lamp back, so a short run of changed lamps travels round the ring.
  if (!scheduleNext) co_await engine::WaitForSeconds(kLampSecondWaveDelay);
  for (const engine::Ref<engine::ui::Image>& lamp : imgLight) {
    if (lamp && spriteLight[0] && spriteLight[1]) {
      // The lamp's state is told by its texture, so the two pictures need different textures for
      // the toggle to work both ways.
      const bool lit = lamp->sprite() && lamp->sprite()->texture == spriteLight[0]->texture;
      lamp->setSprite(lit ? spriteLight[1] : spriteLight[0]);
      lamp->SetNativeSize();
    }
    // Waited for missing lamps too, so a gap in the list does not upset the rhythm.
    co_await engine::WaitForSeconds(kLampSweepStep);
  }
  if (scheduleNext) Invoke(kLampStart, static_cast<float>(engine().random().Range(1, 3)), [this] { RunAnimLight(); });
}

}  // namespace boltbox
