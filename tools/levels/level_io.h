#pragma once
// Reading level files from disk for the tool: the text, the parse with its errors, and the level
// files of a folder in level order (Level_2 before Level_10).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/gameplay/level_file.h"
#include "platform/engine/text_file.h"

namespace boltbox::levels {

bool WriteText(const std::filesystem::path& path, const std::string& text);

// Parses a level file; pieces left out of a hand-written file are computed.
LevelParseResult LoadLevelFile(const std::filesystem::path& path, bool piecesRequired);

// *.json files of the folder, by the number in their name, then by name.
std::vector<std::filesystem::path> LevelFiles(const std::filesystem::path& folder);

}  // namespace boltbox::levels
