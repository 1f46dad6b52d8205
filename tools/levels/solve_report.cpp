/*
 * Turns a solver result into a JSON object whose keys keep the order they are added in, with
 * fractional metrics rounded as in level files.
 */
#include "solve_report.h"

#include "level_writer.h"

namespace boltbox::levels {

std::string_view StatusName(SolveStatus status) {
  switch (status) {
    case SolveStatus::winnable: return "winnable";
    case SolveStatus::unwinnable: return "unwinnable";
    case SolveStatus::undecided: return "undecided";
  }
  // Reached only by a value outside the enum, which then reads as undecided.
  return "undecided";
}

nlohmann::ordered_json SolveReport(const SolveResult& r, int holdingActive) {
  nlohmann::ordered_json out;
  out["status"] = std::string(StatusName(r.status));
  if (!r.error.empty()) out["error"] = r.error;
  out["taps"] = r.taps;
  const SolveMetrics& m = r.metrics;
  out["length"] = m.length;
  out["meanBranching"] = RoundForFile(m.meanBranching);
  out["deadEnds"] = m.deadEnds;
  out["traps"] = m.traps;
  out["choices"] = m.choices;
  out["minHoldingRow"] = m.minHoldingRow;
  out["holdingRow"] = holdingActive;
  out["states"] = m.states;
  // Difficulty depends on the active slot count and is left out unless the level was won.
  if (r.status == SolveStatus::winnable) out["difficulty"] = RoundForFile(m.Difficulty(holdingActive));
  return out;
}

}  // namespace boltbox::levels
