/*
 * Copies the named bone's pose onto this object in LateUpdate, changing nothing while the
 * skeleton, the bone or its pose entry is missing.
 */
#include "game/board/bone_follower.h"

#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/render/shape_renderer.h"

namespace boltbox {

void BoneFollower::LateUpdate() {
  if (!skeleton || !skeleton->valid()) return;
  const int index = skeleton->state()->data().FindBone(bone);
  if (index < 0 || static_cast<std::size_t>(index) >= skeleton->pose().size()) return;
  const engine::anim::BonePose& pose = skeleton->pose()[static_cast<std::size_t>(index)];
  auto& t = transform();
  // The piece keeps its own depth.
  t.setLocalPosition({pose.position.x, pose.position.y, t.localPosition().z});
  t.setLocalRotationZ(pose.rotation);
  t.setLocalScale({pose.scale.x, pose.scale.y, 1});
  // Multiplies baseColor rather than the current colour, so the fade does not compound from frame
  // to frame.
  if (auto* shape = gameObject().GetComponent<engine::ShapeRenderer>())
    shape->setColor({baseColor.r, baseColor.g, baseColor.b, baseColor.a * pose.alpha});
}

}  // namespace boltbox
