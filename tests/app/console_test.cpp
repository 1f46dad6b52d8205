// What the console shows a person running the game: at the default level a short account (where
// the data lives, the sound device, each level's start and end), no data dumps and no noise from
// the sound library; with --verbose the services' running commentary too.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/game_process.h"
#include "support/temp_folder.h"

namespace {

// The splash hands over to Level 1 after 3.6 s on a fresh install; 300 frames more play it a while.
constexpr const char* kFramesPastTheFirstLevelStart = "520";

TEST(Console, AtInfoLevelOneLinePerEventAndNoDumps) {
  testsupport::TempFolder data;
  // The inherited audio driver goes, so the sound library looks for a device as on a player's
  // machine (and complains when there is none).
  testsupport::GameProcess game({"--data-dir", data.Path().string(), "play", "--video-driver", "offscreen", "--frames",
                                 kFramesPastTheFirstLevelStart},
                                data.Path() / "console.txt", {"SDL_AUDIODRIVER"});
  ASSERT_TRUE(game.started());
  EXPECT_EQ(game.Wait(), 0);
  const std::string console = game.Console();
  EXPECT_NE(console.find("level 1 started (Level_1)"), std::string::npos) << console;
  EXPECT_NE(console.find("audio: "), std::string::npos) << console;
  std::istringstream lines(console);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    SCOPED_TRACE(line);
    EXPECT_LE(line.size(), 200u) << "a data dump";
    EXPECT_EQ(line.find("ALSA lib"), std::string::npos);
    EXPECT_EQ(line.find("[debug]"), std::string::npos);
    EXPECT_EQ(line.find("levelOrder"), std::string::npos);
    EXPECT_EQ(line.find("Analytics"), std::string::npos);
  }
  EXPECT_LE(count, 12) << console;
}

TEST(Console, VerboseShowsTheServicesCommentary) {
  testsupport::TempFolder data;
  testsupport::GameProcess game({"--verbose", "--data-dir", data.Path().string(), "play", "--video-driver", "offscreen",
                                 "--frames", "150"},
                                data.Path() / "console.txt", {"SDL_AUDIODRIVER=dummy"});
  ASSERT_TRUE(game.started());
  EXPECT_EQ(game.Wait(), 0);
  const std::string console = game.Console();
  EXPECT_NE(console.find("[debug] GetConfigValue: inter_capping value: "), std::string::npos) << console;
  EXPECT_NE(console.find("open_app"), std::string::npos) << console;
}

}  // namespace
