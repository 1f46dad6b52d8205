#pragma once
// A rope tying two screws. The tapped end always leads: when the partner is uncovered both leave and
// the rope snaps, otherwise the tapped screw pops out, pulls the rope taut and springs back. Used
// once.
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace boltbox {

class Screw;

class Rope : public engine::Component {
 public:
  static constexpr std::string_view nameStartTip = "startTip";
  static constexpr std::string_view nameEndTip = "endTip";

  engine::Ref<Screw> startScrew, endScrew;
  float distanceDefault = 0;
  float distanceScrew = 0;
  bool stopActionMoventConnect = false;
  engine::Ref<engine::GameObject> startTip, endTip;

  // Makes the tapped screw the start; true (and the partner no longer ready) when the partner is
  // uncovered.
  bool GetStatusMoveConnect(Screw& tapped);
  void MoveEndScrew();
  void BreakTip();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace boltbox
