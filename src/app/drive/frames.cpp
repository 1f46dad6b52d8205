/*
 * Turns a span of game seconds into a rounded number of frames and runs them, stopping early once
 * a condition holds.
 */
#include "app/drive/frames.h"

#include <cmath>

#include "app/drive/driven_game.h"

namespace boltbox::drive {

bool RunUntil(DrivenGame& game, double seconds, const std::function<bool()>& done) {
  const long frames = std::lround(seconds / DrivenGame::kFrameSeconds);
  for (long i = 0; i < frames; ++i) {
    if (done()) return true;
    game.Frame();
  }
  // The last frame may have made it true; with zero frames this is the only check.
  return done();
}

void RunSeconds(DrivenGame& game, double seconds) {
  RunUntil(game, seconds, [] { return false; });
}

}  // namespace boltbox::drive
