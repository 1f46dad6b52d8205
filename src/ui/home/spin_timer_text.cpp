/*
 * Clamps negative times to zero and drops leftover seconds by integer division.
 */
#include "ui/home/spin_timer_text.h"

#include <algorithm>

namespace boltbox {

std::string SpinCooldownText(int secondsLeft) {
  const int t = std::max(secondsLeft, 0);
  return std::to_string(t / 3600) + "h " + std::to_string(t / 60 % 60) + "m";
}

}  // namespace boltbox
