/*
 * Takes the files of a folder one by one through loading, the solver and the caller's checks, and
 * stops at the first stage that fails a level. A level that fails is still pushed into the report
 * with its reason, so one bad file doesn't end the run. The checks get the parsed document and the
 * solver's result, so they run only on levels already known to be winnable.
 */
#include "level_verify.h"

#include <algorithm>
#include <sstream>

#include "level_io.h"

namespace boltbox::levels {

int VerifyReport::failures() const {
  return static_cast<int>(std::count_if(levels.begin(), levels.end(), [](const auto& l) { return !l.pass; }));
}

VerifyReport VerifyFolder(const std::filesystem::path& folder, const std::vector<LevelCheck>& checks,
                          const SolveOptions& solveOptions) {
  VerifyReport report;
  for (const auto& file : LevelFiles(folder)) {
    VerifiedLevel level;
    level.name = file.stem().string();
    const LevelParseResult parsed = LoadLevelFile(file, true);
    if (!parsed.ok()) {
      level.reason = parsed.errors.front().ToString();
      report.levels.push_back(std::move(level));
      continue;
    }
    const auto start = std::chrono::steady_clock::now();
    level.solve = Solve(*parsed.document, solveOptions);
    level.solveMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Running out of states fails a level just as a proven loss does; the solver's own error text
    // takes precedence over both.
    if (level.solve.status != SolveStatus::winnable) {
      level.reason = !level.solve.error.empty() ? level.solve.error
                     : level.solve.status == SolveStatus::unwinnable ? "the solver finds no win"
                                                                    : "the solver ran out of states";
      report.levels.push_back(std::move(level));
      continue;
    }
    level.pass = true;
    for (const LevelCheck& check : checks) {
      const CheckOutcome outcome = check.run(*parsed.document, level.solve);
      if (!outcome.pass) {
        level.pass = false;
        level.reason = check.name + ": " + outcome.reason;
        break;
      }
      // Notes gathered before a later check fails stay in detail, so a FAIL line can carry them
      // too.
      if (!outcome.reason.empty()) level.detail += " " + check.name + ": " + outcome.reason;
    }
    report.levels.push_back(std::move(level));
  }
  return report;
}

std::string VerifyLine(const VerifiedLevel& level) {
  std::ostringstream line;
  line << level.name << (level.pass ? " ok" : " FAIL");
  if (!level.pass) line << " " << level.reason;
  // Tests the solver status rather than pass, so a level failed by a later check still shows its
  // metrics.
  if (level.solve.status == SolveStatus::winnable) {
    const SolveMetrics& m = level.solve.metrics;
    line << " length=" << m.length << " traps=" << m.traps << "/" << m.choices << " minRow=" << m.minHoldingRow;
  }
  line << level.detail;
  return line.str();
}

}  // namespace boltbox::levels
