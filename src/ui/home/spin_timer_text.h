#pragma once
// The lucky spin's cool-down as its label reads it: whole hours and minutes left, "0h 59m" for
// 3599 s and "2h 0m" for 7200 s.
#include <string>

namespace boltbox {

std::string SpinCooldownText(int secondsLeft);

}  // namespace boltbox
