#pragma once
// The win-streak popup of the home scene: the campaign's track, a step per win from the bottom up,
// with a prize box at each tier. The first opening of an install scrolls the whole track from the
// bottom to the top behind a touch blocker; later openings start where the streak stands. Half a
// second after it settles the highest ready box claims itself (one per opening); the others wait
// for a tap. It sits on the popup's object next to its AnimationPopup, which opens and closes it.
//
// Build it with its object inactive and fill the fields before the first activation: the boxes
// take their tiers then. Every opening first ends a campaign that is over, so a popup opened again
// after the campaign's 60 hours shows the new one.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/state/config_streak.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"
#include "ui/popups/data_reward.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace boltbox {

class IconWinStreak;
class PopupReceiveReward;
class ProcessStreak;
class RewardStreak;

class PopupWinStreak : public engine::Component {
 public:
  static constexpr float kScrollDelay = 0.75f;
  static constexpr float kScrollSeconds = 4.0f;
  static constexpr float kAutoClaimDelay = 0.5f;

  ConfigStreak configStreak;
  engine::Ref<PopupReceiveReward> popupReceiveReward;
  engine::Ref<engine::ui::RectTransform> slider;  // the scrolling track
  engine::Ref<engine::GameObject> canTouch;       // blocks taps during the first-open scroll
  engine::Ref<IconWinStreak> iconWinStreak;       // the home icon, refreshed when the popup closes
  std::optional<engine::Sprite> spriteStarDf, spriteStarAf;
  engine::Ref<engine::ui::RectTransform> posBelow, posTop;
  engine::Ref<engine::ui::RectTransform> panelTitle;
  std::vector<engine::Ref<RewardStreak>> rewardStreak;  // one per tier, in configuration order
  std::vector<engine::Ref<ProcessStreak>> listProcess;  // the track's steps, top to bottom
  std::vector<engine::Ref<ProcessStreak>> listProcessReverse;
  int streak = 0;
  // A power-up's picture from its icon path, for the previews and the reward popup.
  std::function<std::optional<engine::Sprite>(const std::string& path)> loadSprite;

  void ShowReward(const std::vector<DataReward>& rewards);
  std::optional<engine::Sprite> PowerUpPicture(const std::string& path) const;
  // Ends a campaign that is over; true while the tier is reached and not claimed in the campaign
  // now running.
  bool ClaimStillDue(int levelStreak);
  // Shows the boxes and the track for the campaign now running.
  void RefreshCampaign();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowTrack();
  void StartPosition();
  void FirstOpenScroll();
  void AutoClaim();

  float builtTrackY_ = 0;  // where the scene put the track
};

}  // namespace boltbox
