#pragma once
#include <filesystem>

namespace boltbox {

// Runs the engine without a window for the given game seconds and prints what happened.
int RunHeadlessDemo(const std::filesystem::path& dataFolder, double seconds);

}  // namespace boltbox
