#pragma once
// The piece the player taps. A screw has a colour and a shape, sits on the board (holding a plate or
// not) and may carry ice, a door, one end of a rope or the locked end of chains. It knows whether a
// higher plate covers it (`CheckOut`) and runs its own timed move into a slot, or the spring-back
// move when a rope holds it back.
//
// Object layout: child 0 carries the animated body (`anim`), child 1 the head outline whose width
// sets the check ring (`spriteWidth`); an ice or door obstacle is a further child.
#include <any>
#include <functional>
#include <string_view>
#include <vector>

#include "game/board/screw_types.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class CircleCollider2D;
class Rigidbody2D;
class ShapeRenderer;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine

namespace boltbox {

class Chain;
class ChainExpression;
class DoorScrew;
class IceScrew;
class Panels;
class Rope;
class SlotScrew;

class Screw : public engine::Component {
 public:
  static constexpr std::string_view sortingOut = "ScrewOut";
  static constexpr float kAnimationSpeed = 1.75f;
  static constexpr float kScrewOutTime = 0.275f;  // unscrewing, before the flight
  static constexpr float kScrewInTime = 0.275f;   // screwing in, after the flight
  static constexpr float kSpringBackTime = 0.25f;
  static constexpr float kSpringBackSlotDistance = 2.5f;
  static constexpr float kChainLockDelay = 0.15f;

  // Authored.
  ColorScrew colorScrew = ColorScrew::blue;
  TypeScew typeScew = TypeScew::normal;
  AttributeScrew attributeScrew = AttributeScrew::none;

  engine::Ref<Panels> panels;
  bool isReady = true;
  bool disable = false;
  engine::Ref<engine::anim::SkeletonAnimation> anim;
  engine::Ref<engine::ShapeRenderer> spriteWidth;
  std::vector<engine::Vec3> posCheckOut;
  int layerMask = 0;
  std::function<void()> actionConnectRope;
  engine::Vec3 posStart{};
  int sortingLayer = 0;
  int orderLayer = 0;
  int countChainConnect = 0;
  bool createChainExpressionComplete = false;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::CircleCollider2D> circleCollider;
  engine::Ref<IceScrew> ice;
  engine::Ref<DoorScrew> door;
  engine::Ref<Rope> ropeConnect;
  engine::Ref<ChainExpression> chainExpression;
  engine::Ref<Chain> chainConnect;
  bool chainBreaked = false;

  int SortingLayer() const { return sortingLayer; }
  int OrderLayer() const { return orderLayer; }

  // True when no plate on a higher physics layer covers any point of the check ring.
  bool CheckOut() const;
  // Starts the move into the slot, or the spring-back move when an active rope's partner is covered.
  // onArrive runs once the screw sits in the slot; onMoveComplete when the flight ends, before it
  // screws in.
  void SetNewPos(SlotScrew* slot, float time, bool playSound, std::function<void()> onArrive,
                 std::function<void()> onMoveComplete);
  void ScrewOut(bool playSound);
  void ScrewIn();

  bool CheckMoveAllScrew();
  bool HasRope() const;
  bool HasDoor() const;
  bool HasIce() const;
  void IceBreak();
  void ChangeStatusDoor();
  ChainExpression* CreateChainExpression();

  void SetDataRopeConnect(Rope* rope);
  void SetDataChainConncet(Chain* chain);
  void SetData(Panels* plate);
  void SetStatusReady(bool ready) { isReady = ready; }
  void SetStatusActiveCollider(bool active);
  // Puts the body on sorting layer "Layer" + number, order 60.
  void SetLayer(int sortingLayerNumber);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BuildCheckRing();
  void OnDeActiveRbScrew(const std::any& payload);
  engine::Routine MoveOutAndIn(engine::Ref<SlotScrew> slot, float time, bool playSound,
                               std::function<void()> onArrive, std::function<void()> onMoveComplete);
  engine::Routine MoveOutAndBack(engine::Ref<SlotScrew> slot, float time, bool playSound, float maxDistance,
                                 engine::Ref<Screw> anchor);
  void MoveBack();
  void DelayStart();
};

}  // namespace boltbox
