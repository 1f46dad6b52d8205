/*
 * Checks the level files in the assets folder against the order in game_config.json, then solves a
 * sample of them. Both halves rely on LevelFiles putting Level_(i + 1) at index i, which is
 * checked first.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "level_io.h"
#include "game/solver/solver.h"

namespace boltbox::levels {
namespace {

const std::filesystem::path kAssets = BOLTBOX_ASSETS_DIR;

TEST(ShippedLevels, TheOrderListsEveryLevelAndSampledLevelsAreWon) {
  const auto files = LevelFiles(kAssets / "Level");
  ASSERT_GE(files.size(), 200u);
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(files[i].stem(), "Level_" + std::to_string(i + 1));

  const auto config = nlohmann::json::parse(*engine::ReadTextFile(kAssets / "config/game_config.json"));
  // Swap_lv is a string that itself holds JSON, so it needs a second parse before levelOrder can
  // be read.
  const auto order = nlohmann::json::parse(config["remoteConfig"]["Swap_lv"].get<std::string>());
  ASSERT_EQ(order["levelOrder"].size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i)
    EXPECT_EQ(order["levelOrder"][i]["levelName"], files[i].stem().string());

  // A sample across the curve, peaks included; `boltbox-levels verify` checks them all.
  for (std::size_t level : {1u, 9u, 20u, 57u, 100u, 143u, 200u}) {
    const auto parsed = LoadLevelFile(files[level - 1], true);
    ASSERT_TRUE(parsed.ok()) << parsed.errors.front().ToString();
    SolveOptions options;
    // Only the win matters here, so the solver is told to leave out the metrics.
    options.metrics = false;
    EXPECT_EQ(Solve(*parsed.document, options).status, SolveStatus::winnable) << "Level_" << level;
    if (level == 1) {
      EXPECT_FALSE(parsed.document->screwFocus.empty());
    }
  }
}

}  // namespace
}  // namespace boltbox::levels
