#pragma once
// The hearts countdown (one heart back every TIME_HEART seconds up to MAX_HEART, also for the time
// the game was away, from the stamps in the profile) and the infinite-hearts countdown that pauses
// it while it runs.
#include "game/state/manager/manager_part.h"

namespace boltbox {

class HeartTimers : public ManagerPart {
 public:
  using ManagerPart::ManagerPart;

  void ContinueTimerHeart();
  void UpdateHeart();
  void CompleteTimeHeart();
  void StartTimerBundle(int timeLimit, bool incremental);
  void ContinueTimerBundle();
  void CompleteTimerBundle();

 private:
  engine::Routine TimerHeart();
  engine::Routine TimerBundle();
};

}  // namespace boltbox
