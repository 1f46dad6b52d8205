/*
 * Checks how level names become resource paths and how the files behind them are loaded. A
 * temporary assets folder holds one good level and two that must be refused, and the engine is
 * pointed at it before anything is loaded. Refusals are checked by their exact log lines as well
 * as by the empty result, since the log is where the reason shows.
 */
#include "game/gameplay/level_assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/state/game_utilities.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "support/temp_folder.h"

using namespace boltbox;
namespace fs = std::filesystem;

namespace {

// The fixtures are found relative to the shipped assets folder, so moving either folder breaks
// every test of the fixture below.
const fs::path kFixtures = fs::path(BOLTBOX_ASSETS_DIR).parent_path() / "tests/fixtures/levels";

// An assets folder holding the example level as Level_7, a copy without pieces as Level_8 and a
// broken one as Level_9; and a level beside the assets folder that no name may reach.
class LevelAssets : public ::testing::Test {
 protected:
  LevelAssets() {
    // The folders must exist first: neither copy_file nor ofstream creates them.
    fs::create_directories(assets() / "Level");
    fs::copy_file(kFixtures / "example.json", assets() / "Level/Level_7.json");
    fs::copy_file(kFixtures / "concave_no_pieces.json", assets() / "Level/Level_8.json");
    std::ofstream(assets() / "Level/Level_9.json") << R"({"version": 1, "plates": [], "screws": []})";
    fs::copy_file(kFixtures / "example.json", folder_.Path() / "outside.json");
  }
  fs::path assets() const { return folder_.Path() / "assets"; }

  // Declared before the log, and both are ready when the constructor's body starts filling the
  // folder.
  testsupport::TempFolder folder_;
  engine::LogCapture log_;
};

}  // namespace

TEST(LevelNames, OnlyPlainNamesAreLevelNames) {
  EXPECT_EQ(LevelNameForNumber(12), "Level_12");
  EXPECT_EQ(LevelResourcePath("Level_12"), "Level/Level_12");
  for (const char* name : {"Level_1", "Level_250", "level_hard_3", "L", "_"})
    EXPECT_TRUE(IsPlainLevelName(name)) << name;
  // Dots, slashes, backslashes, spaces, hyphens and letters outside ASCII each rule a name out, as
  // does an empty name. The last entry is a UTF-8 accented letter.
  for (const char* name : {"", "../x", "Level_1/../../y", "Level_1.json", "Level 1", "Level-1", "/etc/passwd",
                           "Level_1\\..\\x", "Lev\xc3\xa9l_1"})
    EXPECT_FALSE(IsPlainLevelName(name)) << name;
}

TEST_F(LevelAssets, PlainNameLoadsTheCheckedLevel) {
  engine::Engine engine({.assetsFolder = assets()});
  const auto level = LoadLevelAsset("Level_7");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->plates.size(), 3u);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(LevelAssets, MissingOrUnsafeNamesLogPathNull) {
  engine::Engine engine({.assetsFolder = assets()});
  // A name that climbs out of the folder logs the same line as a level that is simply absent, even
  // though outside.json does exist.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Level_40", "Path: Level/Level_40 NULL"},
      {"../outside", "Path: Level/../outside NULL"},
      {"Level_7/../../outside", "Path: Level/Level_7/../../outside NULL"},
      {"", "Path: Level/ NULL"},
  };
  for (const auto& [name, line] : cases) {
    // The whole log is compared below, so lines from the previous name must go first.
    log_.Clear();
    EXPECT_FALSE(LoadLevelAsset(name)) << name;
    EXPECT_EQ(log_.Lines(), std::vector<std::string>{line}) << name;
  }
}

TEST_F(LevelAssets, ShippedLevelsMustCarryPiecesAndPassValidation) {
  engine::Engine engine({.assetsFolder = assets()});
  // Level_8 is refused only for its missing pieces; the message names the file and the path of the
  // field inside it.
  EXPECT_FALSE(LoadLevelAsset("Level_8"));
  EXPECT_TRUE(log_.Contains("Level/Level_8.json: plates[0].pieces: missing"));
  log_.Clear();
  EXPECT_FALSE(LoadLevelAsset("Level_9"));
  EXPECT_EQ(log_.Lines(), std::vector<std::string>{"Level/Level_9.json: boxes: missing"});
}

TEST_F(LevelAssets, LoadAssetResourcesReadsTheJsonBehindAResourcePath) {
  engine::Engine engine({.assetsFolder = assets()});
  // This call returns the raw text without validating it: Level_9 is readable here although
  // LoadLevelAsset refuses it.
  const auto text = GameUtilities::LoadAssetResources("Level/Level_9");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("\"screws\""), std::string::npos);
  EXPECT_TRUE(log_.Lines().empty());
  EXPECT_FALSE(GameUtilities::LoadAssetResources("AttributeScrew/ChainExpression"));
  EXPECT_EQ(log_.Lines(), std::vector<std::string>{"Path: AttributeScrew/ChainExpression NULL"});
}
