#pragma once
// The level-1 tutorial: a pointing hand shows which screw to tap next. Each step hides the hands,
// waits a moment and points at the first focus screw still on the board, so the hand follows the
// player whatever they tap. It runs only while the player has not passed level 1 and only in the
// gameplay scene; elsewhere the object hides itself as it starts.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class GameObject;
}

namespace boltbox {

class Screw;

class TutorialController : public engine::Component {
 public:
  static inline TutorialController* instance = nullptr;
  static constexpr float kStepDelay = 0.35f;  // seconds between a hand going and the next showing

  std::vector<engine::Ref<engine::GameObject>> hands;  // one per step, each with a HandTutorial
  std::vector<engine::Ref<Screw>> screwFocus;          // entry i goes with hand i
  int countProcess = 0;

  // One step; every call runs to its end on its own. Screws call it as they start to leave the
  // board on level 1.
  void RunTutorial();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Step();
};

}  // namespace boltbox
