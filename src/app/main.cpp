/*
 * Declares the program's verbs and options, parses the command line once, and hands the filled
 * option struct to the runner of the chosen verb. Options write into local variables that hold
 * their defaults until parsing, so everything is registered first and read afterwards. Sizes
 * arrive as text, are checked during parsing and are converted in the branch that uses them. The
 * verbs are tested one after another and each branch returns; what falls through to the end is
 * play, which may run headless or in a window.
 */
#include "app/command_line.h"
#include "app/desktop_app.h"
#include "app/drive/drive.h"
#include "app/headless_demo.h"
#include "app/headless_play.h"
#include "app/screens/contact_sheet.h"
#include "app/screenshot.h"
#include "app/sim.h"
#include "platform/engine/log.h"
#include "platform/store/data_folder.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  boltbox::CommandLine line("boltbox");
  auto& app = line.global();
  // Stays empty when the option is not given, which lets a runner tell a chosen folder from none.
  std::optional<std::filesystem::path> dataDir;
  app.Add("--data-dir", dataDir, "Folder for the player's saved data");
  bool verbose = false;
  app.Flag("--verbose,-v", verbose, "Show the services' and the game's running commentary in the console too");
  double seconds = 3;
  auto* demo = &line.AddVerb("demo", "Run the headless engine demo");
  demo->Add("--seconds", seconds, "Game seconds to simulate");

  boltbox::DesktopOptions desktop;
  std::string size;
  auto* window = &line.AddVerb("window", "Open the game window");
  window->Add("--frames", desktop.frames, "Stop after this many frames").NonNegative();
  window->Add("--screenshot", desktop.screenshot, "Save the last frame as a PNG file");
  window->Add("--video-driver", desktop.videoDriver, "SDL video driver (offscreen runs without a display)");
  // A check answers with an empty string to accept the text and with the message to show
  // otherwise. The same convention holds for the other size options below.
  window->Add("--size", size, "Window size, WxH (default 540x960)").Check([](const std::string& text) {
    return boltbox::ParseWindowSize(text) ? std::string() : "expected WxH, for example 540x960";
  });
  // Set for the window verb alone; it is the one difference in defaults between this struct and
  // the one for play, as both end in RunDesktop.
  desktop.showcase = true;
  boltbox::DesktopOptions play;
  std::string playSize;
  std::string playLevel;
  // The play verb fills two structs, this one for the run without a window and the desktop one
  // above. Which of them is used is decided after parsing, so options for the other kind of run
  // are accepted and have no effect.
  boltbox::HeadlessPlayOptions headless;
  bool playHeadless = false;
  bool playAutoplay = false;
  auto* playVerb = &line.AddVerb("play", "Play the game in its window (the default)");
  playVerb->Add("--level", playLevel, "Play only this level, again and again: a shipped level's name or a level file");
  // The dependence on --autoplay is not declared here; it is enforced by hand after parsing,
  // together with the ban on --level.
  playVerb->Flag("--headless", playHeadless, "Run the whole game without a window (needs --autoplay)");
  playVerb->Flag("--autoplay", playAutoplay, "Let the built-in player tap the board and the popups (in the window too)");
  playVerb->Add("--levels", headless.levels, "Headless: levels to win before stopping (default 1)").Positive();
  playVerb->Add("--seed", headless.seed, "Headless: seed of the game's random source");
  playVerb->Add("--lose-level", headless.loseLevel,
                       "Headless: lose this level on purpose once and carry on with keep play").NonNegative();
  playVerb->Add("--frames", play.frames, "Stop after this many frames").NonNegative();
  playVerb->Add("--screenshot", play.screenshot, "Save the last frame as a PNG file");
  playVerb->Add("--video-driver", play.videoDriver, "SDL video driver (offscreen runs without a display)");
  playVerb->Add("--size", playSize, "Window size, WxH (default 540x960)").Check([](const std::string& text) {
    return boltbox::ParseWindowSize(text) ? std::string() : "expected WxH, for example 540x960";
  });
  boltbox::ScreenshotOptions shot;
  std::string shotSize;
  auto* shotVerb = &line.AddVerb("screenshot", "Draw the board of a level at a game time into a PNG, offscreen");
  shotVerb->Add("--level", shot.level, "A shipped level's name or a level file").Required();
  shotVerb->Add("--taps", shot.taps, "Tap script, as for sim");
  shotVerb->Add("--at", shot.at, "Game seconds to play before the picture (default 0)").NonNegative();
  shotVerb->Add("--size", shotSize, "Picture size, WxH (default 1080x1920)").Check([](const std::string& text) {
    return boltbox::ParseWindowSize(text) ? std::string() : "expected WxH, for example 1080x1920";
  });
  shotVerb->Add("--out", shot.out, "The PNG file to write").Required();
  boltbox::ContactSheetOptions sheet;
  std::vector<std::string> sheetSizes;
  auto* sheetVerb = &line.AddVerb("contact-sheet", "Picture every screen and popup at several screen sizes in one PNG");
  sheetVerb->Add("--out", sheet.out, "The PNG file to write").Required();
  // One argument can hold several sizes separated by commas, such as 540x960,720x960.
  sheetVerb->Add("--sizes", sheetSizes, "Screen sizes, WxH each (default 540x960 720x960 1080x2340)")
      .Delimiter(',')
      .Check([](const std::string& text) {
        return boltbox::ParseWindowSize(text) ? std::string() : "expected WxH, for example 540x960";
      });
  sheetVerb->Add("--each", sheet.eachFolder, "Also save every picture at full size in this folder");
  boltbox::SimOptions sim;
  auto* simVerb = &line.AddVerb("sim", "Play one level file headless and print its trace as JSON lines");
  simVerb->Add("--level", sim.level, "The level file (JSON)").Required();
  // The reference is kept so that --autoplay can name this option as its opposite: a run is tapped
  // by a script or by the built-in player, not both.
  auto& taps = simVerb->Add("--taps", sim.taps, "Tap script: one \"<seconds> screw <id>\" or \"<seconds> at <x> <y>\" a line");
  simVerb->Flag("--autoplay", sim.autoplay, "Let the built-in player tap").Excludes(taps);
  simVerb->Add("--seed", sim.seed, "Seed of the game's random source");
  simVerb->Add("--max-seconds", sim.maxSeconds, "Game seconds to play before giving up").Positive();
  simVerb->Add("--max-wall-seconds", sim.maxWallSeconds, "Real seconds to run before giving up")
      .NonNegative();
  boltbox::DriveOptions drive;
  std::string driveSize;
  std::string driveNow;
  auto* driveVerb = &line.AddVerb("drive", "Run the whole game headless, driven by a script (docs/driver.md)");
  driveVerb->Add("--script", drive.script, "The script: one step a line").Required();
  driveVerb->Add("--now", driveNow, "The wall clock's start, \"YYYY-MM-DD HH:MM:SS\" (default: the real time)");
  driveVerb->Add("--seed", drive.seed, "Seed of the game's random source");
  driveVerb->Add("--size", driveSize, "Screen size, WxH (default 1080x1920)").Check([](const std::string& text) {
    return boltbox::ParseWindowSize(text) ? std::string() : "expected WxH, for example 1080x1920";
  });
  // The program's own name is skipped. A returned value is the exit code to end with at once; an
  // empty result means the command line was accepted and the run goes on.
  if (const auto exit = line.Parse(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr)) return *exit;
  engine::SetConsoleVerbose(verbose);

  if (driveVerb->chosen()) {
    // Passed on unresolved, as for sim and screenshot, so these runners see whether a folder was
    // asked for at all.
    drive.dataFolder = dataDir;
    if (!driveNow.empty()) drive.now = driveNow;
    // The text has already passed its check during parsing, so the optional holds a size here. An
    // empty text means the option was not given and the struct keeps its default.
    if (!driveSize.empty()) drive.size = *boltbox::ParseWindowSize(driveSize);
    return boltbox::RunDrive(drive, std::cout, std::cerr);
  }

  if (simVerb->chosen()) {
    sim.dataFolder = dataDir;
    return boltbox::RunSim(sim, std::cout, std::cerr);
  }
  if (sheetVerb->chosen()) {
    if (!sheetSizes.empty()) {
      // The struct starts with the default sizes, so they are cleared first; otherwise the asked
      // sizes would be added to them instead of replacing them.
      sheet.sizes.clear();
      for (const std::string& text : sheetSizes) sheet.sizes.push_back(*boltbox::ParseWindowSize(text));
    }
    return boltbox::RunContactSheet(sheet, std::cout, std::cerr);
  }
  if (shotVerb->chosen()) {
    shot.dataFolder = dataDir;
    if (!shotSize.empty()) shot.size = *boltbox::ParseWindowSize(shotSize);
    return boltbox::RunScreenshot(shot, std::cerr);
  }
  // Resolved only after the verbs above have returned, since the window, demo and play runs are
  // the ones that take a definite folder.
  const auto folder = engine::ResolveDataFolder(dataDir);
  if (window->chosen()) {
    desktop.dataFolder = folder;
    if (!size.empty()) desktop.size = *boltbox::ParseWindowSize(size);
    return boltbox::RunDesktop(desktop);
  }
  if (demo->chosen()) return boltbox::RunHeadlessDemo(folder, seconds);
  // The play verb itself is not tested: with no other verb chosen, control arrives here whether or
  // not play was written out.
  if (playHeadless || playAutoplay) {
    // Turns down --headless without --autoplay, and --level together with either flag. Once past
    // this test, autoplay is on.
    if (!playAutoplay || !playLevel.empty()) {
      std::cerr << "boltbox: --headless needs --autoplay, and --autoplay plays the whole game (no --level)\n";
      return 2;
    }
    if (playHeadless) {
      headless.dataFolder = folder;
      return boltbox::RunHeadlessPlay(headless, std::cout, std::cerr);
    }
    // A windowed run takes over the level to lose and nothing else from the headless options;
    // --levels and --seed do not reach it. Leaving autoplay unset is what keeps the built-in
    // player out of an ordinary game.
    play.autoplay = boltbox::GameAutoplayerOptions{.loseLevel = headless.loseLevel};
  }
  if (!playLevel.empty()) play.level = playLevel;
  play.dataFolder = folder;
  if (!playSize.empty()) play.size = *boltbox::ParseWindowSize(playSize);
  return boltbox::RunDesktop(play);
}
