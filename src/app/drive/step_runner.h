#pragma once
// Runs a script's steps one after the other against the driven game.
//
// `until` waits for a happening from the step before it on (so one that the previous step set off
// while it ran is not missed), never for one an earlier `until` already matched.
#include <cstddef>

#include "app/drive/expectations.h"
#include "app/drive/step_outcome.h"

namespace boltbox::drive {

class DrivenGame;
class GameWatcher;
class HappeningLog;
struct Step;

class StepRunner {
 public:
  StepRunner(DrivenGame& game, GameWatcher& watcher, HappeningLog& log)
      : game_(game), watcher_(watcher), log_(log), expectations_(log) {}

  StepOutcome Run(const Step& step);

 private:
  StepOutcome Dispatch(const Step& step);
  StepOutcome Until(const Step& step);
  StepOutcome Screenshot(const Step& step);

  DrivenGame& game_;
  GameWatcher& watcher_;
  HappeningLog& log_;
  Expectations expectations_;
  std::size_t previousStepStart_ = 0;
  std::size_t stepStart_ = 0;
  std::size_t untilMatched_ = 0;
};

}  // namespace boltbox::drive
