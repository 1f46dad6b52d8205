#include "app/desktop_app.h"
#include "app/headless_demo.h"
#include "app/sim.h"
#include "platform/engine/log.h"
#include "platform/store/data_folder.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>

int main(int argc, char** argv) {
  CLI::App app{"boltbox"};
  app.fallthrough();
  std::optional<std::filesystem::path> dataDir;
  app.add_option("--data-dir", dataDir, "Folder for the player's saved data");
  double seconds = 3;
  auto* demo = app.add_subcommand("demo", "Run the headless engine demo (the default for now)");
  demo->add_option("--seconds", seconds, "Game seconds to simulate");

  boltbox::DesktopOptions desktop;
  std::string size;
  auto* window = app.add_subcommand("window", "Open the game window");
  window->add_option("--frames", desktop.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  window->add_option("--screenshot", desktop.screenshot, "Save the last frame as a PNG file");
  window->add_option("--video-driver", desktop.videoDriver, "SDL video driver (offscreen runs without a display)");
  window->add_option("--size", size, "Window size, WxH (default 540x960)")->check([](const std::string& text) {
    return boltbox::ParseWindowSize(text) ? std::string() : "expected WxH, for example 540x960";
  });
  boltbox::SimOptions sim;
  auto* simVerb = app.add_subcommand("sim", "Play one level file headless and print its trace as JSON lines");
  simVerb->add_option("--level", sim.level, "The level file (JSON)")->required();
  auto* taps = simVerb->add_option("--taps", sim.taps, "Tap script: one \"<seconds> screw <id>\" or \"<seconds> at <x> <y>\" a line");
  simVerb->add_flag("--autoplay", sim.autoplay, "Let the built-in player tap")->excludes(taps);
  simVerb->add_option("--seed", sim.seed, "Seed of the game's random source");
  simVerb->add_option("--max-seconds", sim.maxSeconds, "Game seconds to play before giving up")->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);

  if (*simVerb) {
    sim.dataFolder = dataDir;
    return boltbox::RunSim(sim, std::cout, std::cerr);
  }
  const auto folder = engine::ResolveDataFolder(dataDir);
  if (*window) {
    desktop.dataFolder = folder;
    if (!size.empty()) desktop.size = *boltbox::ParseWindowSize(size);
    return boltbox::RunDesktop(desktop);
  }
  return boltbox::RunHeadlessDemo(folder, seconds);
}
