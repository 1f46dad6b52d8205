/*
 * Drives the win-streak icon. Enabling it starts a self-repeating flame animation and, once the
 * unlocked level is high enough, delayed updates of the badge and progress. The progress update
 * shows either the campaign's remaining time or wins against the next tier, then fills the bar; a
 * tap records which popup to open and loads the home scene.
 */
#include "ui/popups/icon_win_streak.h"

#include <chrono>
#include <string>

#include "game/state/const_tables.h"
#include "game/state/date_text.h"
#include "game/state/helper.h"
#include "game/state/type_open_home_screen.h"
#include "game/state/user_data.h"
#include "game/state/win_streak_campaign.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/popups/popup_scene_actions.h"

namespace boltbox {
namespace {

constexpr const char* kAnimation = "PlayAnimation";

// The helper's date is used when it exists; otherwise the stored stamp is parsed, which can yield
// nothing.
std::optional<engine::LocalDateTime> CampaignStart() {
  if (Helper::instance) return Helper::instance->ConvertStartDayWinStreak();
  return ParseStamp(UserData::dayStartWinStreak());
}

}  // namespace

void IconWinStreak::Awake() {
  // The listener holds a Ref instead of a bare this, so a tap after the icon is gone does nothing.
  if (btMe) btMe->AddListener([self = engine::Ref<IconWinStreak>(this)] {
    if (self) self->OnTap();
  });
}

void IconWinStreak::OnEnable() {
  PlayAnimation();
  if (UserData::LevelUnlocked() < configStreak.levelStart) return;
  Invoke("StatusOnNoti", kNoticeDelay, [this] { StatusOnNoti(); });
  Invoke("SetUIProcess", kProgressDelay, [this] { SetUIProcess(); });
}

void IconWinStreak::PlayAnimation() {
  if (anim) {
    anim->SetAnimation(0, "action", false);
    anim->AddAnimation(0, "idle", false, 0);
  }
  // Each run schedules the next after a random 5 to 8.5 seconds, so the flare has no fixed rhythm.
  Invoke(kAnimation, engine().random().Range(kAgainMin, kAgainMax), [this] { PlayAnimation(); });
}

void IconWinStreak::ShowTimeLeft() {
  std::optional<engine::LocalDateTime> start = CampaignStart();
  if (!start) {
    const engine::LocalDateTime today = LocalMidnight(LocalNow());
    // Logged before the overwrite below, while the unreadable stamp can still be reported.
    engine::LogWarning("Win-streak icon: the campaign start \"" + UserData::dayStartWinStreak() +
                       "\" is not a stamp; the campaign counts from today");
    // Saving today's midnight lets later readings count from the same start instead of restarting
    // each time.
    UserData::dayStartWinStreak(FormatStamp(today));
    start = today;
  }
  const auto left = std::chrono::duration_cast<std::chrono::seconds>(*start + win_streak::kCampaignLength - LocalNow());
  if (textProcess) textProcess->setText(win_streak::TimeLeftText(left));
}

void IconWinStreak::SetUIProcess() {
  if (inHome) {
    // An unset start shows no time and, by returning first, is not replaced with today.
    if (UserData::dayStartWinStreak().empty()) return;
    ShowTimeLeft();
  } else if (UserData::EndCampainWinStreak() && !configStreak.rewardStreaks.empty()) {
    const std::string last = std::to_string(configStreak.rewardStreaks.back().levelStreak);
    // A finished campaign reads full: a last tier of 9 gives "9/9".
    if (textProcess) textProcess->setText(last + "/" + last);
  }
  const int wins = UserData::WinStreak();
  const std::optional<int> target = win_streak::TargetTier(configStreak, wins);
  // Also keeps the division below from meeting a zero target; 3 wins towards 6 fill the bar to
  // 0.5.
  if (!target || *target <= 0) return;
  if (imgSlider)
    engine::tween::FillAmount(*imgSlider, static_cast<float>(wins) / static_cast<float>(*target), kFillSeconds)
        .SetEase(engine::tween::Ease::InOutSine);
  if (!inHome && textProcess) textProcess->setText(std::to_string(wins) + "/" + std::to_string(*target));
}

void IconWinStreak::StatusOnNoti() {
  if (!notiOpen) return;
  // Switching off first makes a badge that is already showing activate afresh.
  notiOpen->SetActive(false);
  notiOpen->SetActive(win_streak::AnyTierReady(configStreak, UserData::WinStreak()));
}

void IconWinStreak::OnTap() {
  if (Helper::instance)
    Helper::instance->typeOpenHome = TypeOpenHomeScreen::winStreak;
  else
    engine::LogWarning("Win-streak icon: no game manager, the home screen will not open the win streak");
  LoadSceneThroughManager(*this, ConstScene::home);
}

}  // namespace boltbox
