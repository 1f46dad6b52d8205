// The whole game run headless by the game binary, with the built-in player tapping the board and
// the popups: from a fresh install through the first shipped levels, and a level lost on purpose
// and carried on with keep play.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/store/data_folder.h"
#include "platform/store/preference_store.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 unless the command ended by a normal exit, so a run that was cut off
// cannot pass for a success.
struct PlayRun {
  int exitCode = -1;
  std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a missing log shows up as missing
// events in the checks.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Looks the key up without inserting it, so an event that was never logged counts as 0.
int Occurrences(const std::map<std::string, int>& log, const std::string& key) {
  const auto it = log.find(key);
  return it == log.end() ? 0 : it->second;
}

// The test framework builds a new fixture for each test, so every test has its own temporary
// folder and starts without a profile.
class PlayHeadless : public ::testing::Test {
 protected:
  // Waits until the game has ended, so the profile and the event log can be read afterwards. The
  // arguments go to the shell unquoted and are split at spaces; a second run in the same test
  // would overwrite the output files.
  PlayRun Run(const std::string& arguments) {
    const fs::path out = folder_.Path() / "out.txt";
    const fs::path err = folder_.Path() / "err.txt";
    const std::string command = std::string("'") + BOLTBOX_GAME_BINARY + "' --data-dir '" + data_.string() +
                                "' play --headless --autoplay " + arguments + " >'" + out.string() + "' 2>'" +
                                err.string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
  }

  std::unique_ptr<engine::PreferenceStore> Profile() const {
    return engine::PreferenceStore::OpenFile(engine::PreferenceFile(data_));
  }

  // "<service>/<event>/<level parameter>" -> how often the event log holds it.
  std::map<std::string, int> EventLog() const {
    std::map<std::string, int> counts;
    std::istringstream lines(ReadAll(data_ / "service_events.jsonl"));
    for (std::string line; std::getline(lines, line);) {
      // Parsing without exceptions turns a broken line into a discarded value, which fails the
      // test but lets the remaining lines be counted.
      const auto event = nlohmann::json::parse(line, nullptr, false);
      if (event.is_discarded()) {
        ADD_FAILURE() << "not JSON: " << line;
        continue;
      }
      std::string level;
      for (const auto& parameter : event.value("parameters", nlohmann::json::array()))
        if (parameter.value("name", "") == "level") level = parameter["value"].dump();
      // The level is dumped as JSON, so a string keeps its quotes: level 5 gives
      // analytics/start_level/"5". An event with no level parameter ends in a bare slash, as in
      // attribution/start_level_5/.
      ++counts[event.value("service", "") + "/" + event.value("name", "") + "/" + level];
    }
    return counts;
  }

  testsupport::TempFolder folder_;
  // Must stay below folder_, since members are initialised in the order they are declared and this
  // path is built from it.
  fs::path data_ = folder_.Path() / "data";
};

TEST_F(PlayHeadless, AFreshInstallWinsTheFirstTenLevelsThroughTheWinPopupAndStartsTheEleventh) {
  const PlayRun run = Run("--levels 10 --seed 3");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  for (int level = 1; level <= 10; ++level)
    EXPECT_NE(run.out.find("won Level_" + std::to_string(level) + " "), std::string::npos) << level;

  const auto profile = Profile();
  // Ten wins move the unlocked level from 1 to 11.
  EXPECT_EQ(profile->GetInt("levelUnlocked"), 11);
  EXPECT_GE(profile->GetInt("countCoin"), 10 * 10) << "every plain claim pays at least the base reward";
  // The default of 1 makes a flag that was never written fail the check.
  EXPECT_EQ(profile->GetInt("theFirstPLay", 1), 0);

  const auto log = EventLog();
  for (int level = 1; level <= 10; ++level) {
    const std::string quoted = "\"" + std::to_string(level) + "\"";
    // A level may be started more than once, but its win must be logged exactly once.
    EXPECT_GE(Occurrences(log, "analytics/start_level/" + quoted), 1) << level;
    EXPECT_EQ(Occurrences(log, "analytics/win_level/" + quoted), 1) << level;
  }
  EXPECT_EQ(Occurrences(log, "analytics/start_level/\"11\""), 1);
  EXPECT_EQ(Occurrences(log, "attribution/start_level_5/"), 1);
  EXPECT_EQ(Occurrences(log, "social/start_level_10/"), 1);
}

TEST_F(PlayHeadless, ALevelLostOnPurposeIsCarriedOnWithKeepPlayAndWon) {
  fs::create_directories(data_);
  {
    // The inner block closes this store before the game opens the same file.
    const auto profile = Profile();
    profile->SetInt("countCoin", 500);
    profile->SetInt("levelUnlocked", 8);  // enough colours on the board for careless taps to fill the row
  }
  const PlayRun run = Run("--levels 1 --lose-level 8 --seed 5");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("keep play 1, give up 0"), std::string::npos) << run.out;
  const auto profile = Profile();
  EXPECT_EQ(profile->GetInt("levelUnlocked"), 9);
  // Exactly 410: a second keep play or a larger claim would fail here.
  EXPECT_EQ(profile->GetInt("countCoin"), 500 - 100 + 10) << "keep play's price, then the plain claim";
  const auto log = EventLog();
  EXPECT_EQ(Occurrences(log, "analytics/lose_level/\"8\""), 1);
  EXPECT_EQ(Occurrences(log, "analytics/win_level/\"8\""), 1);
}

}  // namespace
