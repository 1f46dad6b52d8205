// boltbox-levels: the level tool. Subcommands solve, generate, verify, sheet and set; see
// docs/levels.md.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>

#include "contact_sheet.h"
#include "engine_check.h"
#include "level_generator.h"
#include "level_io.h"
#include "level_set.h"
#include "level_verify.h"
#include "level_writer.h"
#include "solve_report.h"

using namespace boltbox;
using namespace boltbox::levels;

namespace {

// Exit codes keep two kinds of failure apart: 2 for a file that doesn't load or a solver error, 1
// for a level not shown to be winnable, which includes an exhausted budget.
int RunSolve(const std::string& file, int row, std::size_t budget) {
  const LevelParseResult parsed = LoadLevelFile(file, false);
  if (!parsed.ok()) {
    for (const auto& e : parsed.errors) std::cerr << e.ToString() << "\n";
    return 2;
  }
  SolveOptions options;
  options.holdingCapacity = row;
  options.stateBudget = budget;
  const SolveResult result = Solve(*parsed.document, options);
  if (!result.error.empty()) {
    std::cerr << file << ": " << result.error << "\n";
    return 2;
  }
  // A row of zero or less means no override, so the report uses the level's own active slot count;
  // with --row 3 it uses 3.
  const int active = row > 0 ? row : parsed.document->holdingRow.activeCount;
  std::cout << SolveReport(result, active).dump(2) << "\n";
  return result.status == SolveStatus::winnable ? 0 : 1;
}

// Only the level text goes to standard output; errors and the closing summary go to standard
// error, so the output can be piped straight into a file. Returns 1 when the generator finds
// nothing, 2 for a bad feature configuration or a failed write.
int RunGenerate(std::uint64_t seed, int level, const std::string& out, const std::string& featureConfig, int candidates) {
  GenerateOptions options;
  options.seed = seed;
  options.level = level;
  options.candidates = candidates;
  if (!featureConfig.empty()) {
    const auto text = engine::ReadTextFile(featureConfig);
    // The read result is tested first because it is empty when the file can't be read, and
    // dereferencing it then would be undefined.
    if (!text || !options.features.ReadConfig(*text)) {
      std::cerr << featureConfig << ": not a new-feature configuration\n";
      return 2;
    }
  }
  const auto generated = GenerateLevel(options);
  if (!generated) {
    std::cerr << "no winnable level found for level " << level << " with seed " << seed << "\n";
    return 1;
  }
  if (out.empty()) {
    std::cout << generated->text;
  } else if (!WriteText(out, generated->text)) {
    std::cerr << out << ": cannot be written\n";
    return 2;
  }
  std::cerr << "level " << level << ": difficulty " << RoundForFile(generated->difficulty) << " (target "
            << RoundForFile(TargetDifficulty(level, options.features)) << "), " << generated->attempts << " candidates tried\n";
  return 0;
}

// Prints a line per level and then a timing summary. The engine options are taken by value so that
// the assets folder can be filled in here without touching the caller's copy.
int RunVerify(const std::string& folder, bool inEngine, EngineCheckOptions engineOptions) {
  std::vector<LevelCheck> checks;
  // The shipped levels live in the assets folder, next to the animations the board draws with.
  if (engineOptions.assetsFolder.empty()) engineOptions.assetsFolder = std::filesystem::path(folder).parent_path();
  if (inEngine) checks.push_back(EngineCheck(engineOptions));
  const VerifyReport report = VerifyFolder(folder, checks);
  std::vector<double> times;
  for (const auto& level : report.levels) {
    std::cout << VerifyLine(level) << "\n";
    // Levels that failed to load are included with their initial 0 ms, which pulls the median
    // down.
    times.push_back(level.solveMilliseconds);
  }
  std::sort(times.begin(), times.end());
  // Takes the upper middle for an even count: of 1, 2, 3 and 10 ms, index 2 gives 3. The empty
  // case must be caught first, here and for back() below.
  const double median = times.empty() ? 0 : times[times.size() / 2];
  std::cout << report.levels.size() << " levels, " << report.failures() << " failed; solver median "
            << RoundForFile(median) << " ms, slowest " << RoundForFile(times.empty() ? 0 : times.back()) << " ms\n";
  // An empty folder counts as failure, so a mistyped or unfilled path can't pass as a verified
  // set.
  return report.levels.empty() || report.failures() > 0 ? 1 : 0;
}

// Stops at the first file that doesn't parse, so a sheet is never drawn with levels silently left
// out.
int RunSheet(const std::string& folder, const std::string& out, int columns) {
  std::vector<LevelDocument> levels;
  for (const auto& file : LevelFiles(folder)) {
    const LevelParseResult parsed = LoadLevelFile(file, false);
    if (!parsed.ok()) {
      std::cerr << parsed.errors.front().ToString() << "\n";
      return 2;
    }
    levels.push_back(*parsed.document);
  }
  SheetLayout layout;
  layout.columns = columns;
  const engine::RgbaImage image = DrawContactSheet(levels, layout);
  if (image.empty() || !image.SavePng(out)) {
    std::cerr << out << ": cannot draw or save the sheet\n";
    return 2;
  }
  std::cerr << levels.size() << " levels drawn to " << out << "\n";
  return 0;
}

// Generates the set, then writes the plot and report, and only then touches the configuration
// files. The options are a copy because the feature configuration is read into them before
// generation starts.
int RunSet(SetOptions options, const std::string& featureConfig, const std::string& gameConfig,
           const std::string& remoteConfig, const std::string& plot, const std::string& report) {
  if (!featureConfig.empty()) {
    const auto text = engine::ReadTextFile(featureConfig);
    if (!text || !options.features.ReadConfig(*text)) {
      std::cerr << featureConfig << ": not a new-feature configuration\n";
      return 2;
    }
  }
  const auto entries = BuildLevelSet(options);
  int missing = 0;
  // A level that wasn't generated adds 1, as the negated bool converts to an int.
  for (const auto& e : entries) missing += !e.generated;
  // Written before the check for missing levels, so the curve and metrics are there to look at
  // even when the set is incomplete.
  if (!plot.empty()) WriteText(plot, CurveSvg(entries));
  if (!report.empty()) WriteText(report, SetReportJson(entries).dump(1) + "\n");
  // Leaving here keeps the level order in the configurations as it was, so they don't list levels
  // that have no file.
  if (missing > 0) {
    std::cerr << missing << " levels could not be generated\n";
    return 1;
  }
  // An empty path skips that file. The game configuration goes first, so if the second write fails
  // the first file has already been rewritten.
  for (const auto& [file, section] : {std::pair{gameConfig, "remoteConfig"}, std::pair{remoteConfig, "values"}}) {
    std::string error;
    if (!file.empty() && !WriteLevelOrder(file, section, options.count, error)) {
      std::cerr << error << "\n";
      return 2;
    }
  }
  std::cerr << entries.size() << " levels written to " << options.outDir.string() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"boltbox level tool: solve, generate, verify and draw levels"};
  // Exactly one subcommand must be given. The variables shared between subcommands below and the
  // final fallthrough to the set command both rely on this.
  app.require_subcommand(1);

  std::string solveFile;
  // Stays -1 without --row, which RunSolve takes as the level's own slot count.
  int solveRow = -1;
  std::size_t budget = 2'000'000;
  auto* solve = app.add_subcommand("solve", "find a winning tap order; exit 0 winnable, 1 not, 2 bad file");
  solve->add_option("file", solveFile, "level file")->required();
  solve->add_option("--row", solveRow, "active holding slots (default: the level's)");
  solve->add_option("--budget", budget, "positions to search at most");

  std::uint64_t seed = 1;
  int level = 1, candidates = 4;
  std::string out, featureConfig;
  auto* generate = app.add_subcommand("generate", "generate one level, proved winnable");
  generate->add_option("--seed", seed)->required();
  generate->add_option("--level", level)->required()->check(CLI::Range(1, 10000));
  generate->add_option("--out", out, "file to write (default: standard output)");
  generate->add_option("--features", featureConfig, "new-feature configuration (config_new_feature.json)");
  generate->add_option("--candidates", candidates, "winnable candidates to choose among")->check(CLI::Range(1, 64));

  std::string folder;
  bool noEngine = false;
  EngineCheckOptions engineOptions;
  auto* verify = app.add_subcommand("verify", "check every level of a folder, played to its win in the engine");
  verify->add_option("dir", folder)->required();
  verify->add_flag("--no-engine", noEngine, "file and solver checks only");
  verify->add_option("--assets", engineOptions.assetsFolder, "assets folder (default: the folder above dir)");
  verify->add_option("--max-seconds", engineOptions.maxGameSeconds, "game seconds the built-in player has per level")
      ->check(CLI::PositiveNumber);

  int columns = 10;
  auto* sheet = app.add_subcommand("sheet", "draw a contact sheet of the levels of a folder");
  sheet->add_option("dir", folder)->required();
  sheet->add_option("--out", out, "PNG file")->required();
  sheet->add_option("--columns", columns)->check(CLI::Range(1, 100));

  // The options bind directly to the struct's fields, so an option that isn't given keeps the
  // default declared there, such as 200 levels.
  SetOptions setOptions;
  std::string outDir, gameConfig, remoteConfig, plot, report;
  auto* set = app.add_subcommand("set", "generate the level set Level_1 ... Level_N");
  set->add_option("--out", outDir, "folder for the level files")->required();
  set->add_option("--count", setOptions.count)->check(CLI::Range(1, 2000));
  set->add_option("--seed", setOptions.seed);
  set->add_option("--candidates", setOptions.candidates)->check(CLI::Range(1, 64));
  set->add_option("--jobs", setOptions.jobs)->check(CLI::Range(1, 64));
  set->add_option("--features", featureConfig, "new-feature configuration (config_new_feature.json)");
  set->add_option("--game-config", gameConfig, "game configuration whose Swap_lv order to rewrite");
  set->add_option("--remote-config", remoteConfig, "remote-configuration stand-in whose served Swap_lv to rewrite");
  set->add_option("--plot", plot, "SVG plot of the measured curve");
  set->add_option("--report", report, "JSON metrics per level");

  // Returns from main on a parse error, and also after printing help; nothing below runs in either
  // case.
  CLI11_PARSE(app, argc, argv);
  // A subcommand converts to true when it was the one parsed.
  if (*solve) return RunSolve(solveFile, solveRow, budget);
  if (*generate) return RunGenerate(seed, level, out, featureConfig, candidates);
  if (*verify) return RunVerify(folder, !noEngine, engineOptions);
  if (*sheet) return RunSheet(folder, out, columns);
  // The folder is parsed as a plain string and becomes a path only here, so this must come before
  // RunSet.
  setOptions.outDir = outDir;
  return RunSet(setOptions, featureConfig, gameConfig, remoteConfig, plot, report);
}
