// Leaving the game: closing the window (SDL turns the close button, SIGINT and SIGTERM into one
// quit event, and the Esc key into the same quit: see the window's test) ends the run cleanly: the
// quit handlers run and save, the process ends with 0, and the console says so.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>

#include "platform/store/preference_store.h"
#include "support/game_process.h"
#include "support/temp_folder.h"

namespace {

TEST(Quit, ClosingTheWindowRunsTheQuitHandlersAndSaves) {
  testsupport::TempFolder data;
  testsupport::GameProcess game({"--data-dir", data.Path().string(), "play", "--video-driver", "offscreen"},
                                data.Path() / "console.txt", {"SDL_AUDIODRIVER=dummy"});
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.WaitFor("press Esc or close the window to quit")) << game.Console();
  ASSERT_TRUE(game.WaitFor("level 1 started")) << game.Console();
  {
    // Only leaving (or the app going to the background) stamps the last time the game was open.
    const auto prefs = engine::PreferenceStore::OpenFile(data.Path() / "prefs.db");
    EXPECT_EQ(prefs->GetString("latsTimeOpenGame"), "");
  }
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), 0) << game.Console();
  EXPECT_NE(game.Console().find("window: closed, progress saved"), std::string::npos) << game.Console();
  const auto prefs = engine::PreferenceStore::OpenFile(data.Path() / "prefs.db");
  EXPECT_EQ(prefs->GetString("latsTimeOpenGame").size(), 14u) << "yyyyMMddHHmmss, written by the quit handler";
}

}  // namespace
