/*
 * Turns the command line into one options struct per subcommand and hands the chosen one to its
 * runner, whose result becomes the exit code. Most options bind straight to fields of structs that
 * live in main, so a struct's own default holds unless an argument overwrites it. Sizes are read
 * as text instead, checked while parsing, and converted only in the branch that uses them. After
 * parsing, the subcommands are tested one after the other, and a command line without one falls
 * through to the windowed game.
 */
#include "app/desktop_app.h"
#include "app/drive/drive.h"
#include "app/headless_demo.h"
#include "app/headless_play.h"
#include "app/screens/contact_sheet.h"
#include "app/screenshot.h"
#include "app/sim.h"
#include "platform/engine/log.h"
#include "platform/store/data_folder.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  CLI::App app{"boltbox"};
  // Options that a subcommand doesn't know are passed up to the app, so --data-dir and --verbose
  // work after the verb as well as before it: "play --verbose" means the same as "--verbose play".
  app.fallthrough();
  std::optional<std::filesystem::path> dataDir;
  app.add_option("--data-dir", dataDir, "Folder for the player's saved data");
  bool verbose = false;
  app.add_flag("--verbose,-v", verbose, "Show the services' and the game's running commentary in the console too");
  double seconds = 3;
  auto* demo = app.add_subcommand("demo", "Run the headless engine demo");
  demo->add_option("--seconds", seconds, "Game seconds to simulate");

  boltbox::DesktopOptions desktop;
  std::string size;
  auto* window = app.add_subcommand("window", "Open the game window");
  window->add_option("--frames", desktop.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  window->add_option("--screenshot", desktop.screenshot, "Save the last frame as a PNG file");
  window->add_option("--video-driver", desktop.videoDriver, "SDL video driver (offscreen runs without a display)");
  // By CLI11's convention a validator returns an empty string to accept the text and an error
  // message to refuse it. Text that gets past this check is known to parse, which is why the
  // branches below dereference ParseWindowSize without testing the result.
  window->add_option("--size", size, "Window size, WxH (default 540x960)")->check([](const std::string& text) {
    return boltbox::ParseWindowSize(text) ? std::string() : "expected WxH, for example 540x960";
  });
  // The window and play verbs both end in RunDesktop; this flag is set for window alone, and play
  // keeps the struct's default.
  desktop.showcase = true;
  boltbox::DesktopOptions play;
  std::string playSize;
  std::string playLevel;
  // --levels, --seed and --lose-level are stored here whether or not the run is headless. Only the
  // lose level is carried over to a windowed autoplay further down.
  boltbox::HeadlessPlayOptions headless;
  bool playHeadless = false;
  bool playAutoplay = false;
  auto* playVerb = app.add_subcommand("play", "Play the game in its window (the default)");
  playVerb->add_option("--level", playLevel, "Play only this level, again and again: a shipped level's name or a level file");
  playVerb->add_flag("--headless", playHeadless, "Run the whole game without a window (needs --autoplay)");
  playVerb->add_flag("--autoplay", playAutoplay, "Let the built-in player tap the board and the popups (in the window too)");
  playVerb->add_option("--levels", headless.levels, "Headless: levels to win before stopping (default 1)")->check(CLI::PositiveNumber);
  playVerb->add_option("--seed", headless.seed, "Headless: seed of the game's random source");
  playVerb->add_option("--lose-level", headless.loseLevel,
                       "Headless: lose this level on purpose once and carry on with keep play")->check(CLI::NonNegativeNumber);
  playVerb->add_option("--frames", play.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  playVerb->add_option("--screenshot", play.screenshot, "Save the last frame as a PNG file");
  playVerb->add_option("--video-driver", play.videoDriver, "SDL video driver (offscreen runs without a display)");
  playVerb->add_option("--size", playSize, "Window size, WxH (default 540x960)")->check([](const std::string& text) {
    return boltbox::ParseWindowSize(text) ? std::string() : "expected WxH, for example 540x960";
  });
  boltbox::ScreenshotOptions shot;
  std::string shotSize;
  auto* shotVerb = app.add_subcommand("screenshot", "Draw the board of a level at a game time into a PNG, offscreen");
  shotVerb->add_option("--level", shot.level, "A shipped level's name or a level file")->required();
  shotVerb->add_option("--taps", shot.taps, "Tap script, as for sim");
  shotVerb->add_option("--at", shot.at, "Game seconds to play before the picture (default 0)")->check(CLI::NonNegativeNumber);
  shotVerb->add_option("--size", shotSize, "Picture size, WxH (default 1080x1920)")->check([](const std::string& text) {
    return boltbox::ParseWindowSize(text) ? std::string() : "expected WxH, for example 1080x1920";
  });
  shotVerb->add_option("--out", shot.out, "The PNG file to write")->required();
  boltbox::ContactSheetOptions sheet;
  std::vector<std::string> sheetSizes;
  auto* sheetVerb = app.add_subcommand("contact-sheet", "Picture every screen and popup at several screen sizes in one PNG");
  sheetVerb->add_option("--out", sheet.out, "The PNG file to write")->required();
  // The comma splits one argument into several sizes, and the check then runs on each:
  // "540x960,720x960" gives two entries.
  sheetVerb->add_option("--sizes", sheetSizes, "Screen sizes, WxH each (default 540x960 720x960 1080x2340)")
      ->delimiter(',')
      ->check([](const std::string& text) {
        return boltbox::ParseWindowSize(text) ? std::string() : "expected WxH, for example 540x960";
      });
  sheetVerb->add_option("--each", sheet.eachFolder, "Also save every picture at full size in this folder");
  boltbox::SimOptions sim;
  auto* simVerb = app.add_subcommand("sim", "Play one level file headless and print its trace as JSON lines");
  simVerb->add_option("--level", sim.level, "The level file (JSON)")->required();
  auto* taps = simVerb->add_option("--taps", sim.taps, "Tap script: one \"<seconds> screw <id>\" or \"<seconds> at <x> <y>\" a line");
  // Taps come from a script or from the built-in player, never both: giving the two options
  // together is a parse error.
  simVerb->add_flag("--autoplay", sim.autoplay, "Let the built-in player tap")->excludes(taps);
  simVerb->add_option("--seed", sim.seed, "Seed of the game's random source");
  simVerb->add_option("--max-seconds", sim.maxSeconds, "Game seconds to play before giving up")->check(CLI::PositiveNumber);
  simVerb->add_option("--max-wall-seconds", sim.maxWallSeconds, "Real seconds to run before giving up")
      ->check(CLI::NonNegativeNumber);
  boltbox::DriveOptions drive;
  std::string driveSize;
  std::string driveNow;
  auto* driveVerb = app.add_subcommand("drive", "Run the whole game headless, driven by a script (docs/driver.md)");
  driveVerb->add_option("--script", drive.script, "The script: one step a line")->required();
  driveVerb->add_option("--now", driveNow, "The wall clock's start, \"YYYY-MM-DD HH:MM:SS\" (default: the real time)");
  driveVerb->add_option("--seed", drive.seed, "Seed of the game's random source");
  driveVerb->add_option("--size", driveSize, "Screen size, WxH (default 1080x1920)")->check([](const std::string& text) {
    return boltbox::ParseWindowSize(text) ? std::string() : "expected WxH, for example 1080x1920";
  });
  // The macro returns from main on a bad argument, and also after printing the help, so the code
  // below sees only options that passed their checks.
  CLI11_PARSE(app, argc, argv);
  engine::SetConsoleVerbose(verbose);

  // The verbs down to screenshot are handled before the data folder is resolved. Drive, sim and
  // screenshot get the optional as it was given, so they can tell a missing --data-dir from a
  // chosen folder; the contact sheet gets no folder.
  if (*driveVerb) {
    drive.dataFolder = dataDir;
    // Empty text means the option was not given, and the struct's own default then stays. The size
    // texts follow the same rule.
    if (!driveNow.empty()) drive.now = driveNow;
    if (!driveSize.empty()) drive.size = *boltbox::ParseWindowSize(driveSize);
    return boltbox::RunDrive(drive, std::cout, std::cerr);
  }

  if (*simVerb) {
    sim.dataFolder = dataDir;
    return boltbox::RunSim(sim, std::cout, std::cerr);
  }
  if (*sheetVerb) {
    if (!sheetSizes.empty()) {
      // The sizes given replace the default list instead of adding to it.
      sheet.sizes.clear();
      for (const std::string& text : sheetSizes) sheet.sizes.push_back(*boltbox::ParseWindowSize(text));
    }
    return boltbox::RunContactSheet(sheet, std::cout, std::cerr);
  }
  if (*shotVerb) {
    shot.dataFolder = dataDir;
    if (!shotSize.empty()) shot.size = *boltbox::ParseWindowSize(shotSize);
    return boltbox::RunScreenshot(shot, std::cerr);
  }
  // From here on, window, demo and play all work with the resolved folder.
  const auto folder = engine::ResolveDataFolder(dataDir);
  if (*window) {
    desktop.dataFolder = folder;
    if (!size.empty()) desktop.size = *boltbox::ParseWindowSize(size);
    return boltbox::RunDesktop(desktop);
  }
  if (*demo) return boltbox::RunHeadlessDemo(folder, seconds);
  // --headless alone stops here with exit code 2, and so does --autoplay with --level. --autoplay
  // alone goes on to the window with the built-in player, and both flags together run without a
  // window.
  if (playHeadless || playAutoplay) {
    if (!playAutoplay || !playLevel.empty()) {
      std::cerr << "boltbox: --headless needs --autoplay, and --autoplay plays the whole game (no --level)\n";
      return 2;
    }
    if (playHeadless) {
      headless.dataFolder = folder;
      return boltbox::RunHeadlessPlay(headless, std::cout, std::cerr);
    }
    play.autoplay = boltbox::GameAutoplayerOptions{.loseLevel = headless.loseLevel};
  }
  // Reached by the play verb and by a command line without a verb alike; in the second case the
  // play options still hold their defaults.
  if (!playLevel.empty()) play.level = playLevel;
  play.dataFolder = folder;
  if (!playSize.empty()) play.size = *boltbox::ParseWindowSize(playSize);
  return boltbox::RunDesktop(play);
}
