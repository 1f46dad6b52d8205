/*
 * Pays the win reward once and leads on to the next scene, with the steps in between driven by
 * timers. Awake builds the feature progress, while OnEnable and Start queue the streak view, the
 * needle and the rating request. FixedUpdate then sweeps the needle and keeps the offered amount
 * up to date. Both claim buttons end in Claim, which guards the payment with claimed_ and queues
 * Leave. Leave chooses the scene from gotoHome, which ShowWinStreak has set if a streak reward is
 * waiting.
 */
#include "ui/popups/popup_win.h"

#include <algorithm>
#include <memory>

#include "game/audio/const_name_sound.h"
#include "game/audio/sound_controller.h"
#include "game/state/config_streak.h"
#include "game/state/const_tables.h"
#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/velbor_bridge.h"
#include "ui/popups/canvas_x.h"
#include "ui/popups/popup_scene_actions.h"
#include "ui/popups/rewarded_once.h"

namespace boltbox {
namespace {

void PlaySound(std::string_view name, float volume = 1) {
  if (SoundController::instance) SoundController::instance->PlaySound(name, volume);
}

// Streak() returns a reference, so its fallback has to outlive the call.
const ConfigStreak kNoStreakConfig;

}  // namespace

void PopupWin::Awake() {
  if (Helper::instance) configNewFeature = Helper::instance->configNewFeature;
  SetUpNewFeature();
}

void PopupWin::SetUpNewFeature() {
  // Sorting a copy leaves the configuration's own order alone; features with equal levels keep
  // that order among themselves.
  std::vector<NewFeature> features = configNewFeature.newFeatures;
  std::stable_sort(features.begin(), features.end(),
                   [](const NewFeature& a, const NewFeature& b) { return a.levelUnlock < b.levelUnlock; });
  const int won = UserData::LevelUnlocked() - 1;
  // With the last unlock below the level just won there is nothing left to progress towards. An
  // unlock at exactly that level still shows, as a full bar.
  if (features.empty() || features.back().levelUnlock < won) {
    if (viewNewFeature) viewNewFeature->SetActive(false);
    return;
  }
  // Progress is counted from the previous unlock, not from level 1. With unlocks at 5, 10 and 20
  // and level 7 just won, the feature at 10 is chosen, current is 7 - 5 = 2 and total is 10 - 5 =
  // 5, so the text reads 2/5 and the bar fills to 0.4.
  const auto next = std::find_if(features.begin(), features.end(),
                                 [won](const NewFeature& feature) { return feature.levelUnlock >= won; });
  const auto i = static_cast<std::size_t>(next - features.begin());
  if (imgNewFeature && loadSprite) {
    if (std::optional<engine::Sprite> picture = loadSprite(features[i].icon)) {
      imgNewFeature->setSprite(std::move(picture));
      imgNewFeature->SetNativeSize();
    } else {
      engine::LogWarning("Win popup: no picture at " + features[i].icon);
    }
  }
  const int current = i == 0 ? won : won - features[i - 1].levelUnlock;
  const int total = i == 0 ? features[0].levelUnlock : features[i].levelUnlock - features[i - 1].levelUnlock;
  if (textProcessFeature) textProcessFeature->setText(std::to_string(current) + "/" + std::to_string(total));
  if (barProcess) {
    barProcess->setFillAmount(0);
    // A total of zero or less can only come from a first feature that unlocks at level 0 or below;
    // the bar is then full instead of dividing by zero.
    const float progress = total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 1.0f;
    engine::tween::FillAmount(*barProcess, progress, kFeatureBarSeconds)
        .SetDelay(kFeatureBarDelay)
        .SetEase(engine::tween::Ease::InSine);
  }
}

void PopupWin::OnEnable() {
  PlaySound(ConstNameSound::level_win, kWinSoundVolume);
  Invoke("ShowWinStreak", kWinStreakDelay, [this] { ShowWinStreak(); });
}

void PopupWin::Start() {
  // Places the feature view at once for players below the streak's first level, rather than
  // leaving it to jump when ShowWinStreak runs 0.8 s after activation.
  if (UserData::LevelUnlocked() < Streak().levelStart) MoveFeatureViewAlone();
  if (textLevel) textLevel->setText("Level " + std::to_string(UserData::LevelUnlocked() - 1));
  Invoke("StartNeedle", kNeedleStartDelay, [this] { startMoving = true; });
  Invoke("ShowRating", kRatingDelay, [this] { ShowRating(); });
}

void PopupWin::ShowRating() {
  // An exact match, so the request goes out after the win that brings LevelUnlocked to 5, that is
  // level 4, and not after later unlocks.
  if (UserData::LevelUnlocked() == kRatingLevel) PostEvent(this, EventID::ShowRatting);
}

const ConfigStreak& PopupWin::Streak() const {
  return Helper::instance ? Helper::instance->configStreak : kNoStreakConfig;
}

void PopupWin::MoveFeatureViewAlone() {
  if (!viewNewFeature) return;
  if (auto* rect = viewNewFeature->GetComponent<engine::ui::RectTransform>())
    rect->setAnchoredPosition({0, kFeatureViewAloneY});
}

void PopupWin::ShowWinStreak() {
  const ConfigStreak& streak = Streak();
  if (UserData::LevelUnlocked() < streak.levelStart) {
    MoveFeatureViewAlone();
    return;
  }
  if (UserData::EndCampainWinStreak()) return;
  if (viewWinStreak) {
    viewWinStreak->SetActive(true);
    const float ratio = Helper::instance ? Helper::instance->WidthScaleRatio() : 1.0f;
    engine::tween::Scale(viewWinStreak->transform(), engine::Vec3{ratio, ratio, 1}, kWinStreakGrowSeconds)
        .SetEase(engine::tween::Ease::InSine);
  }
  const int wins = UserData::WinStreak();
  for (const DataRewardStreak& reward : streak.rewardStreaks) {
    // Only a streak standing exactly on an unclaimed tier sends the player home; a tier passed
    // earlier and left unclaimed does not.
    if (!UserData::GetStatusGetWinStreak(reward.levelStreak) && wins == reward.levelStreak) {
      gotoHome = true;
      break;
    }
  }
  // Marked last, so the win that reaches 40 still shows its streak and can still set gotoHome.
  // Later calls stop at the check above while the mark stands.
  if (wins >= kWinStreakCampaignEnd) UserData::EndCampainWinStreak(true);
}

void PopupWin::FixedUpdate() {
  if (!startMoving || !scoreTarget) return;
  auto* needle = scoreTarget->GetComponent<engine::ui::RectTransform>();
  if (!needle) return;
  const float dt = static_cast<float>(engine().time().fixedDeltaTime);
  // The step is scaled by dt twice, once as distance and once as pace. With a fixed step of 0.02 s
  // and speed 80, the full step is 1.6 units and pace is 0.1, so the needle moves 0.16 units per
  // tick, about 8 per second.
  const float pace = std::clamp(dt * kNeedleEasing, 0.0f, 1.0f);
  const engine::Vec2 at = needle->anchoredPosition();
  needle->setAnchoredPosition({engine::Lerp(at.x, at.x + dt * static_cast<float>(nodeTargetSpeed), pace), at.y});
  if (!scoreNodes.empty()) {
    const float x = CanvasX(*scoreTarget);
    // The sweep's limits are the outer points of the first and last segments, which is why
    // scoreNodes must run left to right. A missing point sets no limit on its side.
    const auto& left = scoreNodes.front().previousPoint;
    const auto& right = scoreNodes.back().nextPoint;
    if ((left && x <= CanvasX(*left)) || (right && x >= CanvasX(*right))) nodeTargetSpeed = -nodeTargetSpeed;
  }
  if (textRewardCoinBonus)
    textRewardCoinBonus->setText(std::to_string(static_cast<int>(rewardCoin * GetResultNode())));
}

float PopupWin::GetResultNode() {
  if (!scoreTarget) return currentResultNode;
  // The first segment that reports the needle inside wins. Between segments the last multiplier
  // found stays in force, starting from the field's initial value.
  for (const ScoreNode& node : scoreNodes) {
    if (node.IsInside(*scoreTarget)) {
      currentResultNode = node.bonusScoreScale;
      break;
    }
  }
  return currentResultNode;
}

void PopupWin::OnTapGetCoin() { Claim(fxCoin); }

void PopupWin::OnTapRewardCoin() {
  ShowRewardedOnce(this, kRewardedPlacement, &PopupWin::ClaimMultiplied, "Win popup");
}

void PopupWin::ClaimMultiplied() {
  // Tested before the multiplication, so a reward reported after a plain claim leaves rewardCoin
  // at the amount already paid.
  if (claimed_) return;
  rewardCoin *= GetResultNode();
  Claim(fxCoinBonus);
}

void PopupWin::Claim(engine::Ref<engine::GameObject> fx) {
  if (claimed_) return;
  // Set before the coins are granted, so a second tap or a late advert reward pays nothing more.
  claimed_ = true;
  // FixedUpdate multiplies rewardCoin for the text on each tick, so after a 3x claim of 10 the 30
  // just paid would show as 90 if the needle kept running.
  startMoving = false;
  if (btGetCoin) btGetCoin->setInteractable(false);
  if (btRewardCoin) btRewardCoin->setInteractable(false);
  UserData::ClaimWinCoins(static_cast<int>(rewardCoin));
  if (fx) fx->SetActive(true);
  // The 2.5 s wait is longer than the streak view's 0.8 s delay, so even an immediate claim leaves
  // after gotoHome has been decided.
  Invoke("Leave", kLeaveDelay, [this] { Leave(); });
}

void PopupWin::Leave() {
  if (gotoHome) {
    if (Helper::instance)
      Helper::instance->typeOpenHome = TypeOpenHomeScreen::winStreak;
    else
      engine::LogWarning("Win popup: no game manager, the home screen will not open the win streak");
    LoadSceneThroughManager(*this, ConstScene::home);
    return;
  }
  // The callback may run after the popup is gone, so it holds a Ref and loads nothing in that
  // case.
  auto next = [self = engine::Ref<PopupWin>(this)] {
    if (self) LoadSceneThroughManager(*self, ConstScene::main);
  };
  if (VelborBridge::instance)
    VelborBridge::instance->ShowInterstitial(kInterstitialPlacement, std::move(next), true);
  else
    next();
}

void PopupWin::PLaySoundCoin() {
  PlaySound(ConstNameSound::coin);
  // The first sound has already played, so the loop queues the other three at 0.1, 0.2 and 0.3 s.
  for (int i = 1; i < kCoinSoundCount; ++i)
    Invoke("PLaySoundCoin" + std::to_string(i), kCoinSoundInterval * static_cast<float>(i),
           [] { PlaySound(ConstNameSound::coin); });
}

}  // namespace boltbox
