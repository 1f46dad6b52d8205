#pragma once
// Whole files read as they are: the assets folder's files, and the paths the command-line verbs
// and tools take from their user.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes, or nothing when it cannot be read: it is missing, is a directory or another
// thing that is not a regular file, cannot be opened, or a read fails part way. Then `why`, when
// given, says which.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string* why = nullptr);

}  // namespace engine
