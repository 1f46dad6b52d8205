/*
 * Wraps an AnimationState and caches its pose in object space. Setting, queueing and the per-frame
 * update go to the state first and then through RefreshPose, so pose_ matches the state after each
 * of them. When no skeleton data loads, state_ stays null, these methods return early and pose_
 * stays empty.
 */
#include "platform/anim/skeleton_animation.h"

#include "platform/anim/skeleton_library.h"
#include "platform/engine/engine.h"

namespace engine::anim {

SkeletonAnimation::SkeletonAnimation(std::string skeletonName) {
  if (auto data = SkeletonLibrary::Of(Engine::current()).Get(skeletonName)) {
    state_ = std::make_unique<AnimationState>(std::move(data));
    RefreshPose();
  }
}

TrackEntryRef SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
  if (!state_) return nullptr;
  auto entry = state_->SetAnimation(track, name, loop);
  RefreshPose();
  return entry;
}

TrackEntryRef SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  if (!state_) return nullptr;
  auto entry = state_->AddAnimation(track, name, loop, delay);
  RefreshPose();
  return entry;
}

void SkeletonAnimation::Update() {
  if (!state_) return;
  // Entry callbacks run inside this call, so refreshing afterwards also picks up animations they
  // set.
  state_->Update(engine().time().deltaTime);
  RefreshPose();
}

void SkeletonAnimation::RefreshPose() {
  const std::vector<BonePose> local = state_->Pose();
  const auto& bones = state_->data().bones();
  pose_.resize(local.size());
  // A parent has a lower index than its children, so pose_[parent] is already in object space
  // here. A child at x 3 under an unrotated parent at x 10 with scale 2 lands at 10 + 3 * 2 = 16.
  for (std::size_t i = 0; i < local.size(); ++i) {
    BonePose p = local[i];
    if (bones[i].parent >= 0) {
      const BonePose& parent = pose_[static_cast<std::size_t>(bones[i].parent)];
      p.position = parent.position + Rotate({p.position.x * parent.scale.x, p.position.y * parent.scale.y}, parent.rotation);
      p.rotation += parent.rotation;
      p.scale = {p.scale.x * parent.scale.x, p.scale.y * parent.scale.y};
      p.alpha *= parent.alpha;
    }
    pose_[i] = p;
  }
}

}  // namespace engine::anim
