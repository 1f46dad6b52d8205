/*
 * Settles on one data folder and makes it ready. ResolveDataFolder takes the first non-empty
 * choice, strips a trailing separator, makes the path absolute and only then creates it, so the
 * log names the full path and where it came from.
 */
#include "platform/store/data_folder.h"

#include <SDL.h>
#include <spdlog/fmt/fmt.h>

#include <cstdlib>
#include <system_error>

#include "platform/engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path PerUserFolder() {
  char* prefPath = SDL_GetPrefPath("boltbox", "boltbox");
  if (prefPath == nullptr) {
    std::error_code error;
    // The error_code form does not throw; if even the current directory is unknown, "." is used.
    const fs::path current = fs::current_path(error);
    LogWarning(fmt::format("data folder: the platform has no per-user folder ({}); using the current directory",
                           SDL_GetError()));
    return error ? fs::path(".") : current;
  }
  const fs::path folder(prefPath);
  // SDL allocated this string, so it is copied into a path and then given back to SDL.
  SDL_free(prefPath);
  return folder;
}

}  // namespace

std::optional<std::string> ReadProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

fs::path ResolveDataFolder(const std::optional<fs::path>& commandLineOverride, const EnvironmentReader& environment) {
  fs::path folder;
  std::string source;
  if (commandLineOverride && !commandLineOverride->empty()) {
    folder = *commandLineOverride;
    source = "--data-dir";
  } else if (const std::optional<std::string> variable = environment(kDataFolderVariable);
             variable && !variable->empty()) {
    folder = *variable;
    source = kDataFolderVariable;
  } else {
    folder = PerUserFolder();
    source = "the per-user folder";
  }
  // SDL hands its folder back with a trailing separator.
  if (!folder.has_filename()) folder = folder.parent_path();

  std::error_code error;
  // If no absolute form can be found, the folder stays as given.
  if (fs::path absolute = fs::absolute(folder, error); !error) folder = std::move(absolute);
  // Resets the error from the step above, and a folder that already exists is no error.
  fs::create_directories(folder, error);
  if (error) {
    LogError(fmt::format("data folder: cannot create {} (from {}): {}", folder.string(), source, error.message()));
  } else {
    LogInfo(fmt::format("data folder: {} (from {})", folder.string(), source));
  }
  return folder;
}

fs::path PreferenceFile(const fs::path& dataFolder) { return dataFolder / "prefs.db"; }

}  // namespace engine
