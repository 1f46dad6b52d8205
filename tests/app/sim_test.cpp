// Runs the game binary's sim verb on small fixture levels.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// parent_path drops the last component, so the assets directory must be given without a trailing
// slash, or only the slash would go.
const fs::path kLevels = fs::path(BOLTBOX_ASSETS_DIR).parent_path() / "tests/fixtures/levels";

// What one run left behind: its standard output parsed line by line, in the order printed, and its
// error output as plain text. An exitCode of -1 means there was no normal exit.
struct SimRun {
  int exitCode = -1;
  std::vector<nlohmann::json> lines;
  std::string err;

  // Each line must hold "event", because indexing a const JSON object does not add a missing key.
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const auto& line : lines) events.push_back(line["event"]);
    return events;
  }
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class Sim : public ::testing::Test {
 protected:
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = folder_.Path() / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // game is started. Writing the same name again replaces the file.
    std::ofstream(path) << text;
    return path;
  }

  // The arguments reach the shell as they are, so callers must quote paths themselves. Both output
  // files are overwritten by each call, which is why their contents are copied into the result.
  SimRun Run(const std::string& arguments) {
    const fs::path out = folder_.Path() / "out.jsonl";
    const fs::path err = folder_.Path() / "err.txt";
    const std::string command = std::string("'") + BOLTBOX_GAME_BINARY + "' sim " + arguments + " >'" + out.string() +
                                "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    SimRun run;
    // std::system returns a wait status, not the exit code, so a code such as 3 has to be unpacked
    // first.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(ReadAll(out));
    for (std::string line; std::getline(lines, line);) {
      // With exceptions turned off, a bad line comes back as a discarded value. It fails the test
      // and is left out, and the lines after it are still read.
      auto parsed = nlohmann::json::parse(line, nullptr, false);
      EXPECT_FALSE(parsed.is_discarded()) << "not JSON: " << line;
      if (!parsed.is_discarded()) run.lines.push_back(parsed);
    }
    run.err = ReadAll(err);
    return run;
  }

  static std::string Level(const char* name) { return "--level '" + (kLevels / name).string() + "'"; }

  testsupport::TempFolder folder_;
};

}  // namespace

TEST_F(Sim, TapScriptPlaysTheLevelToItsWin) {
  const auto taps = Write("taps.txt",
                          "# the red box opens at 0.5 s\n"
                          "0.6 screw r1\n"
                          "\n"
                          "0.6 screw r2   # one frame after the first\n"
                          "0.7 at 1.5 0\n");
  const SimRun run = Run(Level("board/two_boxes.json") + " --taps '" + taps.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_FALSE(run.lines.empty());
  double previous = 0;
  for (const auto& line : run.lines) {
    ASSERT_TRUE(line.contains("t") && line.contains("event")) << line;
    // Equal times are allowed, since several events may fall at the same moment.
    EXPECT_GE(line["t"].get<double>(), previous);
    previous = line["t"];
  }
  // Whole objects are compared, so an extra or missing field fails as well as a wrong value.
  EXPECT_EQ(run.lines.front(), (nlohmann::json{{"t", 0.5}, {"event", "box_open"}, {"box", 0}, {"color", "red"}}));
  EXPECT_EQ(run.lines[1], (nlohmann::json{{"t", 0.6}, {"event", "tap"}, {"screw", "r1"}, {"accepted", true}}));
  EXPECT_EQ(run.Events().back(), "win");
  int arrivedInBox = 0;
  for (const auto& line : run.lines)
    if (line["event"] == "arrive" && line["slot"] == "box") ++arrivedInBox;
  // One arrival for each of the script's three taps. A screw that landed in any other kind of slot
  // would not be counted.
  EXPECT_EQ(arrivedInBox, 3);
}

TEST_F(Sim, ExitCodeTellsHowTheLevelEnded) {
  struct Case {
    const char* level;
    const char* arguments;
    int exitCode;
    const char* lastEvent;
  };
  // 0 stands for a win, 1 for a loss and 3 for a run that reached its time limit undecided. The
  // 2-second case has no taps, so the box opening is its last event.
  const std::vector<Case> cases = {
      {"board/two_boxes.json", "--autoplay", 0, "win"},
      {"board/double_lose.json", "--autoplay", 1, "lose"},
      {"board/two_boxes.json", "--max-seconds 2", 3, "box_open"},
      {"example.json", "--autoplay --seed 7", 0, "win"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " " + c.arguments);
    const SimRun run = Run(Level(c.level) + " " + c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.Events().back(), c.lastEvent);
  }
}

TEST_F(Sim, BadLevelOrTapScriptExitsWithTwoAndSaysWhere) {
  const auto brokenLevel = Write("broken.json", R"({"version": 1, "plates": [], "screws": [{"id": "a"}]})");
  std::string plates = "{}";
  // One plate to start with and 200 more from the loop make the 201 that the expected message
  // names.
  for (int i = 1; i < 201; ++i) plates += ", {}";
  const auto hugeLevel = Write("huge.json", R"({"version": 1, "screws": [], "boxes": {"queue": []}, "plates": [)" +
                                                plates + "]}");
  struct Case {
    std::string level;
    std::string script;  // empty: no script
    std::string message;
  };
  const std::vector<Case> cases = {
      {std::string("'") + brokenLevel.string() + "'", "", "broken.json: screws[0]"},
      {std::string("'") + (folder_.Path() / "missing.json").string() + "'", "", "missing.json: cannot read"},
      {std::string("'") + folder_.Path().string() + "'", "", "cannot read the level file: is a directory"},
      {std::string("'") + hugeLevel.string() + "'", "", "huge.json: plates: holds 201 plates"},
      {Level("board/two_boxes.json").substr(8), "0.6 screw r1\n0.7 screw nope\n", "taps.txt:2: the level has no screw \"nope\""},
      {Level("board/two_boxes.json").substr(8), "# fine\nsoon screw r1\n", "taps.txt:2: \"soon\" is not a number"},
      {Level("board/two_boxes.json").substr(8), "1 at 2\n", "taps.txt:1: expected"},
      {Level("board/two_boxes.json").substr(8), "1 screw r1\n0.5 screw r2\n", "taps.txt:2: the time 0.5 is earlier"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The substr(8) in the table cuts the eight characters of "--level " from what Level returns,
    // leaving the quoted path, because the option is added here for every case.
    std::string arguments = "--level " + c.level;
    // The script is always saved as taps.txt, the name the expected messages begin with.
    if (!c.script.empty()) arguments += " --taps '" + Write("taps.txt", c.script).string() + "'";
    const SimRun run = Run(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Even when the fault is on the script's second line, no event may be printed: the input is
    // refused before play begins.
    EXPECT_TRUE(run.lines.empty());
  }
}
