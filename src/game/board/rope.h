#pragma once
// A rope tying two screws. The tapped end always leads: when the partner is uncovered both leave and
// the rope snaps, otherwise the tapped screw pops out, pulls the rope taut and springs back. Used
// once. Whole, it is drawn from tip to tip; snapped, each tip flies off trailing its own short frayed
// end, never a line between tips that are flying apart.
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
class ShapeRenderer;
}  // namespace engine

namespace boltbox {

class Screw;

class Rope : public engine::Component {
 public:
  static constexpr std::string_view nameStartTip = "startTip";
  static constexpr std::string_view nameEndTip = "endTip";
  static constexpr float kSlack = 1;  // how much farther than at rest the tapped screw may get
  static constexpr float kSnapWithoutSlotDelay = 0.1f;
  static constexpr engine::Vec2 kStartPush{1500, 1000};
  static constexpr engine::Vec2 kEndPush{-1500, 1000};
  static constexpr float kRemoveDelay = 3;
  static constexpr float kRopeWidth = 0.08f;
  // A snapped end's length: half the rope at rest, at most this.
  static constexpr float kMaxTailLength = 0.8f;

  engine::Ref<Screw> startScrew, endScrew;
  float distanceDefault = 0;
  float distanceScrew = 0;
  bool stopActionMoventConnect = false;
  engine::Ref<engine::GameObject> startTip, endTip;
  engine::Ref<engine::ShapeRenderer> spriteRender;  // drawn from tip to tip

  // Makes the tapped screw the start; true (and the partner no longer ready) when the partner is
  // uncovered.
  bool GetStatusMoveConnect(Screw& tapped);
  void MoveEndScrew();
  void BreakTip();
  bool snapped() const { return snapped_; }

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void TrailEnds();

  bool snapped_ = false;
};

}  // namespace boltbox
