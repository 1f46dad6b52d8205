#pragma once
// The `expect` steps: each looks at the game as it is now (the scene, the popups, what is on
// screen, the profile) or, for `expect event`, at the analytics events received so far. Each
// analytics event is matched by one `expect event` at most, so two expectations of an event need
// two of them.
#include <cstddef>
#include <map>
#include <string>

#include "app/drive/step_outcome.h"

namespace boltbox::drive {

class DrivenGame;
class HappeningLog;
struct Step;

class Expectations {
 public:
  explicit Expectations(const HappeningLog& log) : log_(log) {}

  StepOutcome Check(DrivenGame& game, const Step& step);

 private:
  StepOutcome Event(const Step& step);

  const HappeningLog& log_;
  std::map<std::string, std::size_t> eventsMatched_;  // by name: where the next search starts
};

}  // namespace boltbox::drive
