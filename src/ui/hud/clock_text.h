#pragma once
// Countdowns shown as two two-digit fields, "{0:00}:{1:00}" (minutes and seconds).
#include <cstdio>
#include <string>

namespace boltbox {

inline std::string ClockText(int first, int second) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", first, second);
  return buffer;
}

}  // namespace boltbox
