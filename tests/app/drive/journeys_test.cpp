// The driver run as players' journeys are: the game binary drives the whole game through a script
// on a fresh data folder. Every script in tests/journeys must hold; a script with a mistake, a step
// that cannot be done and an expectation that fails each end the run with the line and the reason.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/png_file.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kNow = "2024-05-10 09:00:00";

struct DriveRun {
  int exitCode = -1;
  std::string out, err;
  std::vector<nlohmann::json> lines;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

DriveRun Drive(const fs::path& script, const fs::path& data, const std::string& more = "") {
  const fs::path out = data.parent_path() / "out.jsonl";
  const fs::path err = data.parent_path() / "err.txt";
  const std::string command = std::string("SDL_AUDIODRIVER=dummy '") + BOLTBOX_GAME_BINARY + "' drive --script '" +
                              script.string() + "' --data-dir '" + data.string() + "' --now '" + kNow + "' --seed 1 " +
                              more + " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(command.c_str());
  DriveRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err), {}};
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_discarded()) ADD_FAILURE() << "not a JSON line: " << line;
    run.lines.push_back(std::move(parsed));
  }
  return run;
}

std::vector<fs::path> JourneyScripts() {
  std::vector<fs::path> scripts;
  for (const auto& entry : fs::directory_iterator(BOLTBOX_JOURNEYS_DIR))
    if (entry.path().extension() == ".drive") scripts.push_back(entry.path());
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

class Journey : public ::testing::TestWithParam<fs::path> {};

TEST_P(Journey, EveryExpectationHolds) {
  testsupport::TempFolder folder;
  // A journey that needs the outside services to answer otherwise brings their override files in
  // a folder beside it: <name>.data/ (remote_config.json, ad_network.json, ...).
  const fs::path data = folder.Path() / "data";
  if (fs::path services = fs::path(GetParam()).replace_extension(".data"); fs::is_directory(services)) {
    fs::create_directories(data);
    fs::copy(services, data);
  }
  const DriveRun run = Drive(GetParam(), data);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back().value("event", ""), "end");
  EXPECT_TRUE(run.lines.back().value("held", false));
  int expectations = 0;
  for (const auto& line : run.lines)
    if (line.value("event", "") == "expect") {
      ++expectations;
      EXPECT_TRUE(line.value("held", false)) << line.dump();
    }
  EXPECT_GT(expectations, 0) << "a journey asserts through expect";
}

INSTANTIATE_TEST_SUITE_P(Scripts, Journey, ::testing::ValuesIn(JourneyScripts()),
                         [](const ::testing::TestParamInfo<fs::path>& info) { return info.param.stem().string(); });

TEST(DriveFailures, EndTheRunWithTheLineAndTheReason) {
  struct Case {
    const char* script;
    int exitCode;
    const char* err;
    bool dataWritten;
  };
  const Case cases[] = {
      // Mistakes in the script: nothing runs, nothing is written.
      {"until scene MainScene\nfly away\n", 2, "bad.drive:2: unknown step \"fly\"", false},
      {"until scene MainScene\nclock 1d\n", 2, "bad.drive:2: a clock step is a sign, a whole number and a unit", false},
      // Steps that cannot be done and expectations that fail, at the first one.
      {"until scene MainScene\ntap btNope\nexpect scene Home\n", 1,
       "bad.drive:2: tap btNope: no button \"btNope\" in MainScene; visible: btSetting", true},
      {"until scene MainScene\nexpect scene Home\n", 1,
       "bad.drive:2: expect scene Home: expected scene Home, seen scene MainScene", true},
      {"until scene Home within 5\n", 1, "bad.drive:1: until scene Home within 5: no scene Home within 5 game seconds", true},
      {"until scene MainScene\nexpect open PopupWim\n", 1, "no popup is called \"PopupWim\" (popup classes: PopupWin,", true},
  };
  for (const Case& c : cases) {
    testsupport::TempFolder folder;
    const fs::path script = folder.Path() / "bad.drive";
    std::ofstream(script) << c.script;
    const fs::path data = folder.Path() / "data";
    const DriveRun run = Drive(script, data);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.script << run.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << c.script << "\n  stderr: " << run.err;
    EXPECT_EQ(fs::exists(data), c.dataWritten) << c.script;
    if (c.exitCode == 2) {
      EXPECT_TRUE(run.out.empty()) << run.out;
      continue;
    }
    // The failure is the last step's line, before the end.
    ASSERT_GE(run.lines.size(), 2u) << c.script;
    const auto& failed = run.lines[run.lines.size() - 2];
    EXPECT_TRUE(failed.value("event", "") == "failed" || failed.value("event", "") == "expect") << failed.dump();
    EXPECT_EQ(failed.value("held", false), false);
    EXPECT_FALSE(run.lines.back().value("held", true));
  }
}

TEST(DriveScreenshot, DrawsTheFrameOffscreenAtTheRunsSize) {
  testsupport::TempFolder folder;
  const fs::path shot = folder.Path() / "level_1.png";
  const fs::path script = folder.Path() / "shot.drive";
  std::ofstream(script) << "until scene MainScene\nwait 1\nscreenshot " << shot.string() << "\n";
  const DriveRun run = Drive(script, folder.Path() / "data", "--size 540x960");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto image = testsupport::LoadPng(shot);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 540);
  EXPECT_EQ(image->height(), 960);
}

}  // namespace
