#pragma once
// Finds a winning tap order by depth-first search over settled board states, remembering every
// state already proved lost so that no position is searched twice. Taps that put a screw straight
// into the open box are tried first, then those that drop a plate, then the holding row.
#include <cstddef>
#include <string>
#include <vector>

#include "game/gameplay/level_file.h"

namespace boltbox::levels {

enum class SolveStatus { winnable, unwinnable, undecided /* the state budget ran out */ };

struct SolveOptions {
  int holdingCapacity = -1;  // the document's active holding slots when negative
  std::size_t stateBudget = 2'000'000;
  bool metrics = true;  // traps along the solution and the smallest winning holding row
  // Positions allowed for each side question of the metrics: is this other tap a trap, does this
  // smaller row still win. An open answer counts as no trap and no win.
  std::size_t trapBudget = 20'000;
  std::size_t rowBudget = 50'000;
};

struct SolveMetrics {
  int length = 0;             // taps in the solution
  double meanBranching = 0;   // distinct accepted taps per position along the solution
  int deadEnds = 0;           // lost or stuck positions met by the search
  int traps = 0;              // taps along the solution that lead to a position with no win
  int choices = 0;            // accepted taps summed along the solution (traps are among them)
  int minHoldingRow = 0;      // smallest active holding row that still wins; 0 when unknown
  std::size_t states = 0;     // positions expanded
  // One number for the curve: how narrow the winning path is and how little room the row leaves.
  double Difficulty(int holdingActive) const;
};

struct SolveResult {
  SolveStatus status = SolveStatus::undecided;
  std::vector<std::string> taps;  // screw ids in order when winnable
  SolveMetrics metrics;
  std::string error;  // the level is beyond the model
};

SolveResult Solve(const LevelDocument& document, const SolveOptions& options = {});

class PlayRules;
struct PlayState;

// A winning tap order (screw indices) from any position, without the metrics: what the built-in
// player asks for while a level is being played.
struct Plan {
  SolveStatus status = SolveStatus::undecided;
  std::vector<int> taps;
  // Without a win: the taps to the furthest position the guided search reached (boxes closed,
  // slots filled, row kept short), the best guess at a move.
  std::vector<int> furthest;
  std::size_t states = 0;
};

Plan PlanFrom(const PlayRules& rules, const PlayState& start, std::size_t stateBudget);

}  // namespace boltbox::levels
