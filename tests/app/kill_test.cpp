// The whole game run headless and killed (SIGKILL) at random moments, again and again on one data
// folder: after every kill the store is intact, nothing went backwards and no win's coins are lost.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/preference_store.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string IntegrityOf(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string answer = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return answer;
}

struct Progress {
  int level = 1;
  int session = 0;
  int coinsAndPending = 0;
};

// Read-only, so that looking while the game writes never disturbs its store.
int StoredLevel(const fs::path& file) {
  sqlite3* db = nullptr;
  int level = 1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'levelUnlocked'", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      level = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return level;
}

TEST(KillTest, TwentyKillsAtRandomMomentsLoseNothing) {
  testsupport::TempFolder folder;
  const fs::path data = folder.Path() / "data";
  const fs::path store = engine::PreferenceFile(data);
  const std::string dataArg = data.string();
  const std::string logFile = (folder.Path() / "out.txt").string();
  std::mt19937 random(25);
  std::uniform_int_distribution<int> moment(300, 2500);  // ms: from the splash to a few levels in

  const auto start = [&] {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<std::string> words = {BOLTBOX_GAME_BINARY, "--data-dir", dataArg,   "play",
                                      "--headless",        "--autoplay", "--levels", "1000"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return child;
  };
  const auto killNow = [](pid_t child) {
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
  };

  Progress last;
  const auto check = [&] {
    ASSERT_EQ(IntegrityOf(store), "ok");
    engine::LogCapture log;
    const auto prefs = engine::PreferenceStore::OpenFile(store);
    ASSERT_FALSE(log.Contains("not a readable store"));
    const Progress now{prefs->GetInt("levelUnlocked", 1), prefs->GetInt("session", 0),
                       prefs->GetInt("countCoin", 0) + prefs->GetInt("pendingWinCoins", 0)};
    EXPECT_GE(now.level, last.level);
    EXPECT_GE(now.session, last.session);
    EXPECT_GE(now.coinsAndPending, last.coinsAndPending);
    // Every win pays 10 coins and the built-in player spends none: no win's coins may be missing.
    EXPECT_GE(now.coinsAndPending, 10 * (now.level - 1));
    last = now;
  };

  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    const pid_t child = start();
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
    killNow(child);
    if (!fs::exists(store)) continue;  // killed before the store was made
    check();
  }
  // On a slow machine the random moments may all fall before the first win; then one more run is
  // killed right after a win is stored, so the kills always cover a won level.
  if (last.level == 1) {
    SCOPED_TRACE("kill after the first win");
    const pid_t child = start();
    ASSERT_GT(child, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (StoredLevel(store) == 1 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    killNow(child);
    check();
  }
  EXPECT_GT(last.level, 1) << "the runs never won a level; the kills proved nothing";
}

}  // namespace
