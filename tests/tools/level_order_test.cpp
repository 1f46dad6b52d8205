// The shipped level order: the game's default and the one the remote-configuration stand-in
// serves list the same 200 levels, exactly as the level tool writes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "level_set.h"
#include "platform/engine/text_file.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(ShippedLevelOrder, BothConfigurationFilesHoldTheOrderTheLevelToolWritesForAllShippedLevels) {
  const fs::path assets = BOLTBOX_ASSETS_DIR;
  struct Case {
    fs::path file;
    const char* section;
  };
  const Case cases[] = {{assets / "config/game_config.json", "remoteConfig"},
                        {assets / "services/remote_config.json", "values"}};
  testsupport::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    const fs::path copy = folder.Path() / c.file.filename();
    fs::copy_file(c.file, copy);
    std::string error;
    ASSERT_TRUE(boltbox::levels::WriteLevelOrder(copy, c.section, 200, error)) << error;
    EXPECT_EQ(engine::ReadTextFile(copy), engine::ReadTextFile(c.file));
  }
  std::string error;
  EXPECT_FALSE(boltbox::levels::WriteLevelOrder(folder.Path() / "game_config.json", "values", 200, error));
  EXPECT_NE(error.find("no values object"), std::string::npos) << error;
}

}  // namespace
