#pragma once
// Whole files read as text, for the command-line verbs and tools that take paths from their user.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes, or nothing when it cannot be opened.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

}  // namespace engine
