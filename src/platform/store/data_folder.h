#pragma once
// Where the game keeps its save data. First the command line (--data-dir DIR), then the
// BOLTBOX_DATA_DIR environment variable, then the platform's per-user folder for org "boltbox",
// app "boltbox" (those two names must never change once released, or players lose their saves).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

inline constexpr const char* kDataFolderVariable = "BOLTBOX_DATA_DIR";

// Reads one environment variable; nothing when it is not set.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> ReadProcessEnvironment(const char* name);

// Picks the data folder and creates it if missing (a failure is logged; the folder is returned
// anyway). An empty override or variable counts as not given. The result is absolute.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& commandLineOverride,
                                        const EnvironmentReader& environment = ReadProcessEnvironment);

// The preference store's file inside the data folder: "prefs.db".
std::filesystem::path PreferenceFile(const std::filesystem::path& dataFolder);

}  // namespace engine
