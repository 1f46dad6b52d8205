#pragma once
// The steps that play the board: a level played to its end by the built-in player (won, or lost
// on purpose by filling the holding row), levels played through their popups the way the
// headless run plays them, and one screw tapped through the pointer.
#include <string_view>

#include "app/drive/step_outcome.h"

namespace boltbox::drive {

class DrivenGame;
class GameWatcher;
class HappeningLog;

// Game seconds a level may take before the step gives up.
inline constexpr double kLongestLevel = 900;
// A popup that blocks the board and does not close by itself within this long needs an answer.
inline constexpr double kLongestBlock = 10;

StepOutcome PlayLevelToEnd(DrivenGame& game, bool win);
StepOutcome PlayLevels(DrivenGame& game, int levels);
StepOutcome TapScrew(DrivenGame& game, GameWatcher& watcher, HappeningLog& log, std::string_view id);

}  // namespace boltbox::drive
