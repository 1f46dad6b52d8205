/*
 * Each opening settles which campaign is running, gives the boxes their tiers and lights the track
 * before it places the slider. From there either the first-open scroll or the plain start position
 * leads to a delayed AutoClaim. Closing cancels whatever is still pending and refreshes the home
 * icon. The order in OnEnable matters, because StartPosition uses the streak that ShowTrack has
 * just counted.
 */
#include "ui/popups/popup_win_streak.h"

#include <algorithm>
#include <exception>

#include "game/state/helper.h"
#include "game/state/user_data.h"
#include "game/state/win_streak_campaign.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/rect_transform.h"
#include "ui/popups/icon_win_streak.h"
#include "ui/popups/popup_receive_reward.h"
#include "ui/popups/process_streak.h"
#include "ui/popups/reward_streak.h"
#include "ui/popups/screen_shape.h"

namespace boltbox {
namespace {

constexpr const char* kAutoClaim = "AutoClaim";
constexpr const char* kScroll = "Scroll";

void EndCampaignIfOver() {
  if (!Helper::instance) return;
  // A failure here is logged and swallowed, so the popup still opens and ClaimStillDue still gives
  // an answer.
  try {
    Helper::instance->CheckEndDayWinStreak();
  } catch (const std::exception& error) {
    engine::LogWarning(std::string("Win-streak popup: ending the campaign failed: ") + error.what());
  }
}

}  // namespace

void PopupWinStreak::Awake() {
  for (std::size_t i = 0; i < rewardStreak.size() && i < configStreak.rewardStreaks.size(); ++i)
    if (RewardStreak* box = rewardStreak[i].get()) box->SetData(configStreak.rewardStreaks[i], this);
  // Kept as the fallback for streaks that have no start position of their own, since the slider is
  // moved on later openings.
  if (slider) builtTrackY_ = slider->anchoredPosition().y;
  if (panelTitle && screen_shape::ScaleUI()) {
    const float r = screen_shape::WidthScaleRatio();
    panelTitle->transform().setLocalScale({r, r, 1});
  }
}

void PopupWinStreak::OnEnable() {
  EndCampaignIfOver();
  RefreshCampaign();
  if (!UserData::FirstOpenWinStreak()) {
    StartPosition();
    return;
  }
  FirstOpenScroll();
  // Cleared as soon as the scroll is set up, so closing the popup halfway does not bring the
  // scroll back next time.
  UserData::FirstOpenWinStreak(false);
}

void PopupWinStreak::OnDisable() {
  CancelInvoke(kAutoClaim);
  CancelInvoke(kScroll);
  // Without this the scroll's completion could queue an AutoClaim for a popup that has closed.
  if (slider) engine::tween::Kill(engine::Ref<engine::Object>(slider.get()));
  // The scroll normally releases the blocker when it completes, which a killed scroll does not do.
  if (canTouch) canTouch->SetActive(false);
  if (IconWinStreak* icon = iconWinStreak.get()) {
    icon->StatusOnNoti();
    icon->SetUIProcess();
  }
}

void PopupWinStreak::RefreshCampaign() {
  for (std::size_t i = 0; i < rewardStreak.size() && i < configStreak.rewardStreaks.size(); ++i)
    if (RewardStreak* box = rewardStreak[i].get()) box->SetData(configStreak.rewardStreaks[i], this);
  ShowTrack();
}

void PopupWinStreak::ShowTrack() {
  // Capped at the number of steps, so a longer streak lights the whole track.
  streak = std::min(UserData::WinStreak(), static_cast<int>(listProcess.size()));
  // Reversed so that index 0 is the lowest step, the first win. With a streak of 3, indices 0 to 2
  // are lit, which are the last three entries of listProcess.
  listProcessReverse.assign(listProcess.rbegin(), listProcess.rend());
  for (int k = 0; k < static_cast<int>(listProcessReverse.size()); ++k) {
    ProcessStreak* step = listProcessReverse[static_cast<std::size_t>(k)].get();
    if (!step) continue;
    if (k < streak)
      step->SetData(spriteStarAf, true);
    else
      step->SetData(spriteStarDf, false);
  }
}

void PopupWinStreak::StartPosition() {
  Invoke(kAutoClaim, kAutoClaimDelay, [this] { AutoClaim(); });
  if (!slider) return;
  const std::optional<float> y = win_streak::TrackStartY(streak);
  // A streak without a start position puts the track back where the scene had it, not where the
  // last opening left it.
  slider->setAnchoredPosition({0, y.value_or(builtTrackY_)});
}

void PopupWinStreak::FirstOpenScroll() {
  if (canTouch) canTouch->SetActive(true);
  if (!slider) return;
  slider->setAnchoredPosition({0, posBelow ? posBelow->anchoredPosition().y : 0});
  const float top = posTop ? posTop->anchoredPosition().y : 0;
  Invoke(kScroll, kScrollDelay, [this, top] {
    if (!slider) return;
    engine::tween::AnchoredPositionY(*slider, top, kScrollSeconds)
        .SetEase(engine::tween::Ease::InOutSine)
        .OnComplete([self = engine::Ref<PopupWinStreak>(this)] {
          if (!self) return;
          if (self->canTouch) self->canTouch->SetActive(false);
          // Queued only now, so the automatic claim waits until the scroll has ended and taps are
          // free again.
          self->Invoke(kAutoClaim, kAutoClaimDelay, [popup = self.get()] { popup->AutoClaim(); });
        });
  });
}

void PopupWinStreak::AutoClaim() {
  engine::LogDebug("-->auto show<--");
  // Walks from the last tier to the first and stops after one tap, so the highest ready box is the
  // one claimed as long as the tiers are configured in rising order.
  for (auto it = rewardStreak.rbegin(); it != rewardStreak.rend(); ++it) {
    RewardStreak* box = it->get();
    if (!box || !box->statusClaim || box->isGeted) continue;
    engine::LogDebug("-->finded<--");
    box->OnTap();
    return;
  }
}

bool PopupWinStreak::ClaimStillDue(int levelStreak) {
  // Comes before the test because a campaign may run out while the popup is open; the streak and
  // the claim status are then read after it has been ended.
  EndCampaignIfOver();
  return UserData::WinStreak() >= levelStreak && !UserData::GetStatusGetWinStreak(levelStreak);
}

void PopupWinStreak::ShowReward(const std::vector<DataReward>& rewards) {
  if (popupReceiveReward)
    popupReceiveReward->ShowReward(rewards);
  else
    engine::LogWarning("Win-streak popup: no reward popup, the rewards granted are not shown");
}

std::optional<engine::Sprite> PopupWinStreak::PowerUpPicture(const std::string& path) const {
  return loadSprite ? loadSprite(path) : std::nullopt;
}

}  // namespace boltbox
