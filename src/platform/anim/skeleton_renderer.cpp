/*
 * Draws each slot of a skeleton as one piece placed by its bone's current pose. The skeleton
 * component supplies the pose and the shared slot data, and overrides_ replaces a slot's shapes
 * for this object only. Sorting is copied from the skeleton on Awake and again in each LateUpdate.
 * Without a valid skeleton nothing is drawn.
 */
#include "platform/anim/skeleton_renderer.h"

#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/render/look_hash.h"
#include "platform/render/painter.h"
#include "platform/render/shape_renderer.h"


namespace engine::anim {

namespace {

// Opacities multiply: a part at 1, a renderer colour at 0.5 and a bone at 0.5 give 0.25.
Color Tint(Color a, Color b, float alpha) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha}; }

}  // namespace

void SkeletonRenderer::Awake() {
  Renderer::Awake();
  FollowSorting();
}

void SkeletonRenderer::LateUpdate() { FollowSorting(); }

SkeletonAnimation* SkeletonRenderer::Skeleton() {
  // Looked up only while the reference is empty, so a skeleton assigned from outside takes
  // precedence over the one on this object.
  if (!skeleton) skeleton = gameObject().GetComponent<SkeletonAnimation>();
  return skeleton.get();
}

void SkeletonRenderer::FollowSorting() {
  if (auto* owner = Skeleton()) {
    setSortingLayerName(owner->sortingLayerName);
    setSortingOrder(owner->sortingOrder);
  }
}

bool SkeletonRenderer::SetAttachments(std::string_view slot, std::vector<Attachment> attachments) {
  auto* owner = Skeleton();
  // Checking the slot now means a misspelt name is reported to the caller instead of being stored
  // and never drawn.
  if (!owner || !owner->valid() || owner->state()->data().FindSlot(std::string(slot)) < 0) return false;
  overrides_.insert_or_assign(std::string(slot), std::move(attachments));
  return true;
}

// Follows the same precedence as Draw: this object's override first, then the shared file's list.
// An override that is present but empty still wins, which is how a slot is hidden.
const std::vector<Attachment>* SkeletonRenderer::attachments(std::string_view slot) {
  if (auto it = overrides_.find(slot); it != overrides_.end()) return &it->second;
  auto* owner = Skeleton();
  if (!owner || !owner->valid()) return nullptr;
  const SkeletonData& data = owner->state()->data();
  const int index = data.FindSlot(std::string(slot));
  return index < 0 ? nullptr : &data.slots()[static_cast<std::size_t>(index)].attachments;
}

void SkeletonRenderer::Draw(Painter& painter) {
  auto* owner = Skeleton();
  if (!owner || !owner->valid()) return;
  const Affine2D base = painter.transform() * LocalToWorld();
  const std::vector<BonePose>& pose = owner->pose();
  for (const SlotData& slot : owner->state()->data().slots()) {
    const auto it = overrides_.find(slot.name);
    const std::vector<Attachment>& parts = it != overrides_.end() ? it->second : slot.attachments;
    const BonePose& bone = pose[static_cast<std::size_t>(slot.bone)];
    if (parts.empty() || bone.alpha <= 0) continue;
    painter.setTransform(base * Affine2D::TRS(bone.position, bone.rotation, bone.scale));
    // The slot's parts are one piece: a screw's head is one picture however its bone turns.
    const Color tint = color();
    const float alpha = bone.alpha;
    // The key covers what the callback draws from, apart from the transform, so a bone that only
    // moves or turns keeps its key. Anything new that affects the drawing must be added here, or
    // different looks would share one key.
    LookHash look;
    look.Add(tint).Add(alpha);
    for (const Attachment& part : parts) {
      HashShape(look, part.shape);
      look.Add(part.color).Add(part.offset).Add(part.rotation);
    }
    painter.DrawPiece(look.value(), [&parts, tint, alpha](Painter& p) {
      // Taken from the painter passed in, not from base, so the parts are placed relative to
      // whatever transform the callback is given. It is saved once because each part overwrites
      // the transform.
      const Affine2D boneToScreen = p.transform();
      for (const Attachment& part : parts) {
        p.setTransform(boneToScreen * Affine2D::TRS(part.offset, part.rotation, {1, 1}));
        DrawShape(p, part.shape, Tint(part.color, tint, alpha));
      }
    });
  }
  painter.setTransform(base);
}

}  // namespace engine::anim
