// Runs the built game in its window on SDL's offscreen video driver and checks what it drew.
#include "app/showcase_layout.h"
#include "platform/render/rgba_image.h"
#include "support/png_file.h"
#include "support/temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// POSIX leaves this declaration to the program. RunGame copies the list to build the child's
// environment.
extern char** environ;

namespace {

namespace showcase = boltbox::showcase;

// The exit code stays -1 when the process could not be started, a value that a finished run cannot
// give.
struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs the game with the arguments given, without a sound device, and waits for it to end.
RunResult RunGame(const std::vector<std::string>& arguments, const std::filesystem::path& logFile) {
  // Owns the argument strings. The argv array holds pointers into them, so this vector must not
  // change once those are taken, and it has to live until the spawn call returns.
  std::vector<std::string> words{BOLTBOX_GAME_BINARY};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  std::vector<std::string> variables{"SDL_AUDIODRIVER=dummy"};
  // An inherited setting for the same variable is dropped, so the child does not get two entries
  // with the dummy driver's one possibly losing.
  for (char** entry = environ; *entry; ++entry)
    if (std::string_view(*entry).rfind("SDL_AUDIODRIVER=", 0) != 0) variables.emplace_back(*entry);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Has to follow the open: it copies whatever stdout is at that point, so in the other order
  // stderr would go to the test's own output. A file rather than a pipe also means a talkative
  // child cannot block while the parent waits.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  // Takes a path and does not search PATH. Failure comes back as a non-zero return value, not
  // through errno.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  RunResult result;
  if (spawned != 0) {
    result.output = "could not start " + words[0];
    return result;
  }
  int status = 0;
  // The log is read after this, when the child has ended and its output is complete.
  waitpid(pid, &status, 0);
  // A death by signal becomes 128 plus the signal's number, as shells report it: a segmentation
  // fault, signal 11, gives 139. It therefore cannot pass for the exit codes 0, 1 and 2 the tests
  // expect.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream log(logFile);
  std::ostringstream text;
  text << log.rdbuf();
  result.output = text.str();
  return result;
}

// Allows each channel, alpha included, to be off by 2 for rounding in drawing: 204 matches 206 but
// not 207.
bool Near(engine::Rgba8 a, engine::Rgba8 b) {
  const auto close = [](int x, int y) { return std::abs(x - y) <= 2; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

// Goes through to_string so the channels print as numbers. Streamed directly, byte-sized values
// would come out as characters.
std::string Describe(engine::Rgba8 c) {
  return std::string("(") + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

constexpr int kWidth = 270;
constexpr int kHeight = 480;

TEST(WindowSmoke, OffscreenRunSavesAPictureOfTheShowcase) {
  testsupport::TempFolder temp("boltbox-window");
  const auto shot = temp.Path() / "shot.png";
  const RunResult run = RunGame({"--data-dir", temp.Path().string(), "window", "--video-driver", "offscreen", "--frames",
                                 "20", "--screenshot", shot.string(), "--size",
                                 std::to_string(kWidth) + "x" + std::to_string(kHeight)},
                                temp.Path() / "run.log");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const std::optional<engine::RgbaImage> image = testsupport::LoadPng(shot);
  ASSERT_TRUE(image) << "no readable PNG at " << shot << ": " << IMG_GetError() << "\n" << run.output;
  ASSERT_EQ(image->width(), kWidth);
  ASSERT_EQ(image->height(), kHeight);

  std::set<std::uint32_t> colours;
  for (int y = 0; y < image->height(); ++y)
    for (int x = 0; x < image->width(); ++x) {
      const engine::Rgba8 p = image->At(x, y);
      // Packs the four channels into one integer so a set can tell colours apart. Two or more rule
      // out a picture that is blank or cleared to one colour.
      colours.insert(std::uint32_t(p.r) << 24 | std::uint32_t(p.g) << 16 | std::uint32_t(p.b) << 8 | p.a);
    }
  EXPECT_GE(colours.size(), 2u);

  // The colours written out rather than read from the scene's tables, so a piece drawn in the
  // wrong colour fails here.
  struct Probe {
    std::string what;
    engine::Vec2 world;
    engine::Rgba8 expected;
  };
  const std::vector<Probe> probes = {
      {"background at the left edge", {-showcase::kBoardWidth / 2 + 0.1f, 0}, {204, 217, 232, 255}},
      {"first screw's head, blue", showcase::ScrewPosition(0), {56, 117, 242, 255}},
      {"plate 0 centre", showcase::kPlates[0].centre, {237, 194, 125, 255}},
      {"plate 1 centre", showcase::kPlates[1].centre, {107, 181, 168, 255}},
      {"plate 2 centre", showcase::kPlates[2].centre, {181, 161, 219, 255}},
  };
  for (const Probe& probe : probes) {
    SCOPED_TRACE(probe.what);
    const engine::Vec2 pixel = showcase::BoardPointToPixel(probe.world, kWidth, kHeight);
    // The cast drops the fraction, which picks the pixel that contains the point.
    const engine::Rgba8 seen = image->At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    EXPECT_TRUE(Near(seen, probe.expected))
        << "at (" << pixel.x << ", " << pixel.y << "): " << Describe(seen) << ", expected " << Describe(probe.expected);
  }
}

TEST(WindowSmoke, WithoutAWindowItSaysSoAndExitsWithOne) {
  testsupport::TempFolder temp("boltbox-window");
  const auto shot = temp.Path() / "shot.png";
  const RunResult run = RunGame({"--data-dir", temp.Path().string(), "window", "--video-driver", "no-such-driver",
                                 "--frames", "5", "--screenshot", shot.string()},
                                temp.Path() / "run.log");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("no window could be opened"), std::string::npos) << run.output;
  // A failed start must not leave a picture behind that could be taken for a good one.
  EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace

namespace {

TEST(WindowSmoke, PlayOpensTheBoardOfTheLevelGiven) {
  testsupport::TempFolder temp("boltbox-window");
  const auto shot = temp.Path() / "shot.png";
  // The level is named without a folder or extension, so the game itself has to find its file
  // among the assets.
  const RunResult run = RunGame({"--data-dir", temp.Path().string(), "play", "--level", "Level_1", "--video-driver",
                                 "offscreen", "--frames", "10", "--screenshot", shot.string(), "--size",
                                 std::to_string(kWidth) + "x" + std::to_string(kHeight)},
                                temp.Path() / "run.log");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("play: Level_1"), std::string::npos) << run.output;
  const std::optional<engine::RgbaImage> image = testsupport::LoadPng(shot);
  ASSERT_TRUE(image) << run.output;
  // Level_1's screw s3 at (-0.7929, -2.5632): its red head ring, 0.2 units right and down of the
  // centre; the camera shows 19.2 units across the height.
  const float perUnit = kHeight / 19.2f;
  // At 480 / 19.2 = 25 pixels per unit, x is 135 - 0.6429 * 25 = 118.9 and y is 240 + 2.7132 * 25
  // = 307.8, so pixel (118, 307) is read. World y points up and pixel y down, hence the changed
  // sign. An offset of 0.15 on both axes lies about 0.21 units from the centre, on the ring.
  const engine::Rgba8 seen = image->At(static_cast<int>(kWidth / 2.0f + (-0.7929f + 0.15f) * perUnit),
                                       static_cast<int>(kHeight / 2.0f + (2.5632f + 0.15f) * perUnit));
  const engine::Rgba8 red{230, 56, 51, 255};
  // Looser than Near, with 6 per channel instead of 2, and alpha is not compared.
  EXPECT_TRUE(std::abs(seen.r - red.r) <= 6 && std::abs(seen.g - red.g) <= 6 && std::abs(seen.b - red.b) <= 6)
      << Describe(seen);
}

// Exit code 2 sets a level that cannot be loaded apart from a window that cannot be opened, which
// gives 1. The offscreen driver is valid here, so the level is the one thing at fault, and the
// output must name it.
TEST(WindowSmoke, PlayRefusesALevelThatCannotBeLoaded) {
  testsupport::TempFolder temp("boltbox-window");
  const RunResult run = RunGame({"--data-dir", temp.Path().string(), "play", "--level", "Level_0", "--video-driver",
                                 "offscreen", "--frames", "5"},
                                temp.Path() / "run.log");
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("Level_0"), std::string::npos) << run.output;
}

}  // namespace
