// verify's real-engine check: shipped levels played to their win by the built-in player, and the
// lines verify prints when a level fails.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine_check.h"
#include "level_io.h"
#include "level_verify.h"
#include "support/board_harness.h"
#include "support/temp_folder.h"

namespace boltbox::levels {
namespace {

const std::filesystem::path kAssets = BOLTBOX_ASSETS_DIR;

TEST(EngineCheck, SampledShippedLevelsAreWonInTheEngine) {
  // A handful across the curve; `boltbox-levels verify assets/Level` plays all of them.
  const auto files = LevelFiles(kAssets / "Level");
  for (std::size_t level : {1u, 57u, 100u, 200u}) {
    const auto parsed = LoadLevelFile(files.at(level - 1), true);
    ASSERT_TRUE(parsed.ok());
    const EnginePlaythrough play = PlayInEngine(*parsed.document, {.assetsFolder = kAssets});
    EXPECT_TRUE(play.won) << "Level_" << level << ": " << play.ending;
  }
}

TEST(EngineCheck, VerifyNamesTheFailingCheckAndWhy) {
  struct Case {
    const char* fixture;
    double maxGameSeconds;
    const char* line;
  };
  const Case cases[] = {
      {"board/double_lose.json", 300, "Level_1 FAIL the solver finds no win"},
      {"example.json", 2, "Level_1 FAIL engine: no end after 2 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    testsupport::TempFolder folder;
    std::filesystem::copy_file(testsupport::BoardSourceRoot() / "tests/fixtures/levels" / c.fixture,
                               folder.Path() / "Level_1.json");
    const VerifyReport report = VerifyFolder(folder.Path(), {EngineCheck({.assetsFolder = kAssets, .maxGameSeconds = c.maxGameSeconds})});
    ASSERT_EQ(report.levels.size(), 1u);
    EXPECT_EQ(report.failures(), 1);
    EXPECT_EQ(VerifyLine(report.levels[0]).rfind(c.line, 0), 0u) << VerifyLine(report.levels[0]);
  }
}

}  // namespace
}  // namespace boltbox::levels
