#pragma once
// The lucky spin's cool-down: counted in game time while the game runs, saved with its time of
// day on pause and quit, and shortened by the time away when the game comes back.
#include "game/state/manager/manager_part.h"

namespace boltbox {

class SpinCooldown : public ManagerPart {
 public:
  using ManagerPart::ManagerPart;

  void StartTimerSpin(int timeLimit);
  void ContinueTimerSpin();
  void SaveTimerSpin();
  void CompleteTimerSpin();

 private:
  engine::Routine TimerSpin();
};

}  // namespace boltbox
