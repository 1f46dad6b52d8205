#pragma once
// One prize box of the win-streak popup, for one tier: locked until the streak reaches the tier,
// then ready (it lights up and jumps now and then) until claimed, then open for the rest of the
// campaign. A tap claims a ready box, shows what a locked one holds and does nothing once claimed.
// The claim is saved before anything is granted, so a tier pays once per campaign.
#include "game/state/config_streak.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace boltbox {

class PopupWinStreak;
class PreviewRewardStreak;

class RewardStreak : public engine::Component {
 public:
  static constexpr float kReadyAgainMin = 1.5f, kReadyAgainMax = 2.2f;
  static constexpr float kGrantDelay = 0.45f;  // the lid comes off first

  engine::Ref<PopupWinStreak> popupWinStreak;
  engine::Ref<engine::anim::SkeletonAnimation> animBox;  // "idle1", "idle2", "action1", "action2"
  engine::Ref<PreviewRewardStreak> previewReward;
  engine::Ref<engine::ui::Button> btMe;
  engine::Ref<engine::GameObject> lightFx;
  DataRewardStreak dataReward;
  bool isGeted = false;      // claimed
  bool statusClaim = false;  // the streak has reached the tier

  // Reads the tier's claim and the streak and shows the box in its state.
  void SetData(const DataRewardStreak& data, PopupWinStreak* popup);
  void OnTap();

 protected:
  void Start() override;
  // A claim still lifting its lid when the popup closes is granted at once.
  void OnDisable() override;

 private:
  void Play(const char* animation);
  void ReadyLoop();
  void Claim();
  void Grant();

  bool grantPending_ = false;
};

}  // namespace boltbox
