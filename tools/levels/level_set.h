#pragma once
// The shipped set: Level_1 ... Level_N generated level by level (levels are independent, so they
// are built on several threads and come out the same whatever the thread count), the level order
// record for the game configuration, and the measured curve as a plot.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "level_plan.h"
#include <nlohmann/json.hpp>

#include "game/solver/solver.h"

namespace boltbox::levels {

struct SetOptions {
  std::filesystem::path outDir;
  int count = 200;
  std::uint64_t seed = 1;
  FeatureSchedule features;
  int candidates = 4;
  int jobs = 2;
};

struct SetEntry {
  int level = 0;
  std::string name;  // "Level_<n>"
  bool generated = false;
  double difficulty = 0;
  double target = 0;
  bool hard = false;
  SolveMetrics metrics;
  int screws = 0, plates = 0, ice = 0, doors = 0, chains = 0, ropes = 0, specialScrews = 0;
};

// Writes outDir/Level_<n>.json for every level; entries come back in level order.
std::vector<SetEntry> BuildLevelSet(const SetOptions& options);

// {"levelOrder":[{"levelName":"Level_1"}, ...]} for levels 1..count.
std::string LevelOrderText(int count);
// Rewrites section.Swap_lv of a JSON file: "remoteConfig" of the game configuration, "values" of
// the remote-configuration stand-in's server file. False with a reason on failure.
bool WriteLevelOrder(const std::filesystem::path& file, std::string_view section, int count, std::string& error);

// The measured difficulty and the target per level, hard levels marked, as an SVG picture.
std::string CurveSvg(const std::vector<SetEntry>& entries);

nlohmann::ordered_json SetReportJson(const std::vector<SetEntry>& entries);

}  // namespace boltbox::levels
