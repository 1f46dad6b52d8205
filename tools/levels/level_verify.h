#pragma once
// Checks every level of a folder: the file is a valid shipped level and the solver wins it. Further
// checks plug in as functions of the document (the real-engine playthrough is one), each answering
// pass or fail with a reason.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/gameplay/level_file.h"
#include "game/solver/solver.h"

namespace boltbox::levels {

struct CheckOutcome {
  bool pass = true;
  std::string reason;
};

struct LevelCheck {
  std::string name;
  std::function<CheckOutcome(const LevelDocument&, const SolveResult&)> run;
};

struct VerifiedLevel {
  std::string name;
  bool pass = false;
  std::string reason;  // the first failure
  std::string detail;  // what the checks that passed had to say
  SolveResult solve;
  double solveMilliseconds = 0;  // wall time of the solver alone
};

struct VerifyReport {
  std::vector<VerifiedLevel> levels;
  int failures() const;
};

VerifyReport VerifyFolder(const std::filesystem::path& folder, const std::vector<LevelCheck>& checks,
                          const SolveOptions& solveOptions = {});

// One line per level: "Level_3 ok length=9 ..." or "Level_3 FAIL reason".
std::string VerifyLine(const VerifiedLevel& level);

}  // namespace boltbox::levels
