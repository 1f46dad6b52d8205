// Presses a screw in the game's window as a player would, through SDL's event queue: the window on
// the offscreen video driver, mouse and touch events pushed at the screw's pixel, read by the
// window's event pump and turned into a tap on the board (tests/helpers/window_taps runs it).
#include "support/temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

// The board's camera shows 19.2 world units across the window's height, centred on the origin;
// window coordinates count from the top-left corner, y down.
constexpr float kUnitsHigh = 19.2f;
// board/window_taps.json: the target screw, with a screw at each of its mirror images.
constexpr float kTargetX = -2.6f, kTargetY = -3.0f;

struct HelperRun {
  int exitCode = -1;
  std::string output;
  std::vector<nlohmann::json> taps;
  nlohmann::json screen;
};

HelperRun RunWindowTaps(int width, int height, int density, const std::string& device, int x, int y,
                        const std::filesystem::path& log) {
  std::vector<std::string> words{std::string(BOLTBOX_TEST_HELPERS_DIR) + "/window_taps",
                                 BOLTBOX_ASSETS_DIR,
                                 (std::filesystem::path(__FILE__).parent_path().parent_path() /
                                  "fixtures/levels/board/window_taps.json")
                                     .string(),
                                 std::to_string(width) + "x" + std::to_string(height),
                                 std::to_string(density),
                                 device,
                                 std::to_string(x),
                                 std::to_string(y)};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
  for (char** entry = environ; *entry; ++entry)
    if (std::string_view(*entry).rfind("SDL_", 0) != 0) variables.emplace_back(*entry);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  HelperRun run;
  if (spawned != 0) {
    run.output = "could not start " + words[0];
    return run;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    run.output += line + "\n";
    if (line.empty() || line.front() != '{') continue;
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_discarded()) continue;
    if (event.value("event", "") == "tap") run.taps.push_back(event);
    if (event.value("event", "") == "screen") run.screen = event;
  }
  return run;
}

TEST(WindowInput, APressAtAScrewsPixelTapsThatScrewOnce) {
  struct Case {
    const char* what;
    int width, height;
    int density;
    const char* device;
    int screenWidth;  // what the game sees across: the window, or its upright column
  };
  const Case cases[] = {
      {"mouse", 270, 480, 1, "mouse", 270},
      {"mouse on a high-density screen", 270, 480, 2, "mouse", 540},
      {"touch with its mouse copy", 270, 480, 1, "touch", 270},
      {"touch with its mouse copy on a high-density screen", 270, 480, 2, "touch", 540},
      {"mouse in a wide window", 640, 480, 1, "mouse", 360},
      {"touch in a wide window on a high-density screen", 640, 480, 2, "touch", 720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The column is centred, so the screw's pixel is where it would be in the column alone.
    const float perUnit = c.height / kUnitsHigh;
    const int x = static_cast<int>(c.width / 2.0f + kTargetX * perUnit + 0.5f);
    const int y = static_cast<int>(c.height / 2.0f - kTargetY * perUnit + 0.5f);
    const testsupport::TempFolder temp("boltbox-window-input");
    const HelperRun run = RunWindowTaps(c.width, c.height, c.density, c.device, x, y, temp.Path() / "run.log");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.screen.value("width", 0), c.screenWidth) << run.output;
    EXPECT_EQ(run.screen.value("height", 0), c.height * c.density) << run.output;
    EXPECT_EQ(run.taps.size(), 1u) << run.output;
    if (run.taps.size() != 1) continue;
    EXPECT_EQ(run.taps[0]["screw"], "target") << run.output;
    EXPECT_EQ(run.taps[0]["accepted"], true) << run.output;
  }
}

}  // namespace
