#include "app/headless_demo.h"
#include "platform/engine/log.h"
#include "platform/store/data_folder.h"

#include <CLI/CLI.hpp>

#include <optional>

int main(int argc, char** argv) {
  CLI::App app{"boltbox"};
  std::optional<std::filesystem::path> dataDir;
  app.add_option("--data-dir", dataDir, "Folder for the player's saved data");
  double seconds = 3;
  auto* demo = app.add_subcommand("demo", "Run the headless engine demo (the default for now)");
  demo->add_option("--seconds", seconds, "Game seconds to simulate");
  CLI11_PARSE(app, argc, argv);

  const auto folder = engine::ResolveDataFolder(dataDir);
  return boltbox::RunHeadlessDemo(folder, seconds);
}
