/*
 * Records the element's resting pose once in Awake, then rebuilds position, turn and scale from
 * that rest and the bone's pose in each LateUpdate. Starting from the stored rest, not from last
 * frame's result, keeps the offsets from adding up.
 */
#include "ui/home/ui_bone_follower.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace boltbox {

void UiBoneFollower::Awake() {
  if (!skeleton) skeleton = gameObject().GetComponent<engine::anim::SkeletonAnimation>();
  if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>()) restPosition_ = rect->anchoredPosition();
  restRotation_ = transform().localRotationZ();
  restScale_ = transform().localScale();
  if (skeleton && skeleton->valid()) boneIndex_ = skeleton->state()->data().FindBone(bone);
}

void UiBoneFollower::LateUpdate() {
  if (!skeleton || boneIndex_ < 0) return;
  const auto& pose = skeleton->pose();
  // The index was found in Awake, so it is checked against the current pose before use.
  if (static_cast<std::size_t>(boneIndex_) >= pose.size()) return;
  const engine::anim::BonePose& p = pose[static_cast<std::size_t>(boneIndex_)];
  // A bone 0.1 skeleton units off its origin moves the element 10 canvas units.
  if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>())
    rect->setAnchoredPosition(restPosition_ + p.position * kCanvasUnitsPerSkeletonUnit);
  transform().setLocalRotationZ(restRotation_ + p.rotation);
  transform().setLocalScale({restScale_.x * p.scale.x, restScale_.y * p.scale.y, restScale_.z});
}

}  // namespace boltbox
