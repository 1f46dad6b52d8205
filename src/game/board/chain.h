#pragma once
// A chain from a free screw to a locked screw. Moving the free screw off the board breaks it after
// a delay set by its length; the pieces fall apart and one link part drops off the lock graphic.
#include <string_view>

#include "game/board/screw_types.h"
#include "platform/engine/math.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace boltbox {

class ChainExpression;
class Screw;

class Chain : public engine::Component {
 public:
  static constexpr std::string_view nameStartPiece = "StartPiece";
  static constexpr std::string_view nameEndPiece = "EndPiece";
  static constexpr engine::Vec2 kStartPush{750, 500};
  static constexpr engine::Vec2 kEndPush{-750, 500};
  static constexpr float kLoosenDelay = 0.1f;  // after the push, the links come apart
  static constexpr float kRemoveDelay = 2;

  TypeLength typeLength = TypeLength::mt_6;
  engine::Ref<Screw> extraScrew;
  engine::Ref<Screw> mainScrew;
  engine::Ref<ChainExpression> chainExpression;
  engine::Ref<engine::GameObject> startPiece, endPiece;
  int timeDelayBreak = 110;  // ms

  void BreakPiece();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Break();
};

}  // namespace boltbox
