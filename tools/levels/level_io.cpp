/*
 * Moves level text between disk and the parser and lists a folder's level files, reporting a file
 * that cannot be read as a parse error.
 */
#include "level_io.h"

#include <algorithm>
#include <fstream>

namespace boltbox::levels {

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  if (path.has_parent_path()) {
    // A failure here is not reported on its own: without the folder the open below fails and the
    // function returns false.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
  }
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

LevelParseResult LoadLevelFile(const std::filesystem::path& path, bool piecesRequired) {
  const auto text = engine::ReadTextFile(path);
  if (!text) {
    LevelParseResult result;
    result.errors.push_back({path.string(), "", "cannot be read"});
    return result;
  }
  LevelParseResult result = ParseLevel(*text, path.string(), {.piecesRequired = piecesRequired});
  if (result.ok()) result.document->FillMissingPieces();
  return result;
}

namespace {

// Reads the first run of digits, so Level_10 gives 10. Names without digits give -1 and sort ahead
// of numbered ones.
long NumberIn(const std::string& name) {
  const auto digit = name.find_first_of("0123456789");
  if (digit == std::string::npos) return -1;
  return std::strtol(name.c_str() + digit, nullptr, 10);
}

}  // namespace

std::vector<std::filesystem::path> LevelFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With the error code passed in, a folder that cannot be opened gives an empty list instead of
  // an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    const std::string na = a.stem().string(), nb = b.stem().string();
    const long ia = NumberIn(na), ib = NumberIn(nb);
    // Equal numbers fall back to the name, so Level_02 comes before Level_2.
    return ia != ib ? ia < ib : na < nb;
  });
  return files;
}

}  // namespace boltbox::levels
