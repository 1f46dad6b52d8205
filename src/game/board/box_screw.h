#pragma once
// One colour box of the queue: its slots in order (one shape each), the slot icons, the lid that
// comes down when it closes and the closing animation.
//
// Object layout: child 0 groups the slots (so a slot's grandparent is its box), child 1 is the lid
// (`boxCover`), child 2 the lid's resting point (`posBoxCover`); the box body is drawn by the box
// object itself.
#include <functional>
#include <vector>

#include "game/board/screw_types.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/shape_renderer.h"

namespace engine {
class GameObject;
class Transform;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine

namespace boltbox {

class Screw;
class SlotScrew;

class BoxScrew : public engine::Component {
 public:
  static constexpr float kLidTime = 0.18f;
  static constexpr float kCloseAnimationTime = 0.35f;

  ColorScrew color = ColorScrew::blue;
  std::vector<engine::Ref<SlotScrew>> slotScrews;
  std::vector<TypeScew> typeScews;
  std::vector<engine::Shape> spriteSlot;  // slot icons; entry 0 is the plain slot
  engine::Ref<engine::GameObject> boxCover;
  engine::Ref<engine::Transform> posBoxCover;
  engine::Ref<engine::anim::SkeletonAnimation> animator;
  engine::Vec2 newPos{};
  float timeMove = 0;
  std::function<void()> callBackMove;

  ColorScrew colorScrew() const { return color; }
  int GetMaxSlot() const { return static_cast<int>(slotScrews.size()); }
  // First slot, in order, not reserved and of the screw's colour and shape.
  SlotScrew* GetSlot(const Screw* screw) const;
  bool CheckFullSlot() const;
  bool CheckDepositSlot() const;
  void MoveTo(float x, float y, float time, std::function<void()> action);
  void CloseBox(float x, float y, float time, std::function<void()> action);
  void SetSpriteSlot(int slotIndex, int spriteIndex);

 protected:
  void Start() override;
};

}  // namespace boltbox
