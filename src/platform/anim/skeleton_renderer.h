#pragma once
// Draws a skeleton's slots where its animation has put the bones: each attachment in its bone's
// pose (position, rotation, scale) in this object's space, faded by the bone's alpha and tinted by
// the renderer's colour. It sorts where the skeleton says (SkeletonAnimation's sorting layer and
// order), taken over after every frame's updates, so a skeleton moved to another layer draws there.
//
// An object may replace what a slot draws (SetAttachments) without touching the shared skeleton
// file: per-object colours and marks on the same skeleton.
#include "platform/anim/skeleton_attachment.h"
#include "platform/engine/object.h"
#include "platform/render/renderer.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

class SkeletonAnimation;

class SkeletonRenderer : public Renderer {
 public:
  // The skeleton drawn; when left null, the one on this object.
  Ref<SkeletonAnimation> skeleton;

  // This object's attachments for the slot (empty hides it). False when the skeleton has no such
  // slot or did not load.
  bool SetAttachments(std::string_view slot, std::vector<Attachment> attachments);
  // What the slot draws on this object; null for an unknown slot.
  const std::vector<Attachment>* attachments(std::string_view slot);

  void Draw(Painter& painter) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  SkeletonAnimation* Skeleton();
  void FollowSorting();

  std::map<std::string, std::vector<Attachment>, std::less<>> overrides_;
};

}  // namespace engine::anim
