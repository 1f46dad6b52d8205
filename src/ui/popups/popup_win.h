#pragma once
// The level's win popup: pays the coin reward, or that reward multiplied by the segment under a
// sweeping needle after a rewarded advert, shows progress towards the next unlockable feature and
// the win streak, then starts the next level (or goes home when a streak reward waits there). It
// sits on the popup's object next to its AnimationPopup; the gameplay controller activates it after
// raising LevelUnlocked, so the level just won is LevelUnlocked - 1.
//
// Build it with its object inactive and fill the fields before the first activation: the feature
// view is built then. The needle and the segment edges are canvas elements placed by anchored x.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/state/config_new_feature.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"
#include "ui/popups/score_node.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace boltbox {

struct ConfigStreak;

class PopupWin : public engine::Component {
 public:
  static constexpr float kWinSoundVolume = 0.85f;
  static constexpr float kWinStreakDelay = 0.8f;
  static constexpr float kNeedleStartDelay = 1.0f;
  static constexpr float kRatingDelay = 1.15f;
  static constexpr int kRatingLevel = 5;  // LevelUnlocked after the win that asks for a rating
  static constexpr float kFeatureBarDelay = 0.75f;
  static constexpr float kFeatureBarSeconds = 0.25f;
  static constexpr float kWinStreakGrowSeconds = 0.25f;
  static constexpr int kWinStreakCampaignEnd = 40;
  static constexpr float kNeedleEasing = 5;  // the needle closes this fraction of its step per second
  static constexpr float kLeaveDelay = 2.5f;
  static constexpr int kCoinSoundCount = 4;
  static constexpr float kCoinSoundInterval = 0.1f;
  static constexpr float kFeatureViewAloneY = 55;  // the feature view's y when no streak view is shown
  static constexpr const char* kRewardedPlacement = "xcoin";
  static constexpr const char* kInterstitialPlacement = "win level";

  engine::Ref<engine::ui::Button> btGetCoin, btRewardCoin;
  engine::Ref<engine::GameObject> fxCoin, fxCoinBonus;
  engine::Ref<engine::ui::Text> textLevel;
  ConfigNewFeature configNewFeature;  // replaced by the game manager's when created
  engine::Ref<engine::GameObject> viewWinStreak;
  engine::Ref<engine::GameObject> viewNewFeature;
  engine::Ref<engine::ui::Image> imgNewFeature;
  // Turns a feature's icon path into its picture; a path it cannot answer leaves the icon as it is.
  std::function<std::optional<engine::Sprite>(const std::string& path)> loadSprite;
  engine::Ref<engine::ui::Text> textProcessFeature;
  engine::Ref<engine::ui::Image> barProcess;
  engine::Ref<engine::ui::Text> textRewardCoinBonus;
  std::vector<ScoreNode> scoreNodes;  // left to right
  engine::Ref<engine::GameObject> scoreTarget;  // the needle
  float rewardCoin = 10;
  int nodeTargetSpeed = 80;  // canvas units per second at full pace; the sign is the direction
  bool startMoving = false;
  float currentResultNode = 3;  // the multiplier while the needle is in no segment
  bool gotoHome = false;

  void OnTapGetCoin();
  // The multiplied reward is paid only when the advert reports it earned.
  void OnTapRewardCoin();
  void PLaySoundCoin();
  // The multiplier under the needle; also remembered as currentResultNode.
  float GetResultNode();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void SetUpNewFeature();
  void ShowWinStreak();
  void MoveFeatureViewAlone();
  void ShowRating();
  void ClaimMultiplied();
  void Claim(engine::Ref<engine::GameObject> fx);
  void Leave();
  const ConfigStreak& Streak() const;

  bool claimed_ = false;
};

}  // namespace boltbox
