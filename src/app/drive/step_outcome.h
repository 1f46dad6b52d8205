#pragma once
// How a step went: held, or failed with a message (and, for an expectation, what was expected and
// what was seen instead).
#include <string>

namespace boltbox::drive {

struct StepOutcome {
  bool held = true;
  std::string message;
  std::string expected, seen;

  static StepOutcome Held() { return {}; }
  static StepOutcome Failed(std::string message) { return {false, std::move(message), {}, {}}; }
  static StepOutcome Expected(bool held, std::string expected, std::string seen) {
    return {held, held ? std::string() : "expected " + expected + ", seen " + seen, std::move(expected), std::move(seen)};
  }
};

}  // namespace boltbox::drive
