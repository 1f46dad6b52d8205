#pragma once
// An animated object: a skeleton from assets/anim/<name>.json, its animation state, its speed and
// where the renderer sorts it. The state advances in Update by the frame's game time.
#include "platform/anim/animation_state.h"
#include "platform/engine/component.h"

#include <memory>
#include <string>

namespace engine::anim {

class SkeletonAnimation : public Component {
 public:
  // An unknown or broken skeleton is a logged error; the component then plays nothing.
  explicit SkeletonAnimation(std::string skeletonName);

  bool valid() const { return state_ != nullptr; }
  // Null when the skeleton did not load.
  AnimationState* state() { return state_.get(); }
  // Playback speed (1 = as authored).
  float timeScale() const { return state_ ? state_->timeScale : 1; }
  void setTimeScale(float scale) {
    if (state_) state_->timeScale = scale;
  }

  TrackEntryRef SetAnimation(int track, const std::string& name, bool loop);
  TrackEntryRef AddAnimation(int track, const std::string& name, bool loop, float delay);

  // Each bone's pose in the object's local space (parents applied).
  const std::vector<BonePose>& pose() const { return pose_; }

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

 protected:
  void Update() override;

 private:
  void RefreshPose();

  std::unique_ptr<AnimationState> state_;
  std::vector<BonePose> pose_;
};

}  // namespace engine::anim
