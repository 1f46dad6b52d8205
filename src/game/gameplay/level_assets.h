#pragma once
// Finds a level by name among the packaged levels ("Level/<name>" is assets/Level/<name>.json).
// Names arrive from remote configuration, so only plain names may reach the asset folder.
#include <optional>
#include <string>
#include <string_view>

#include "game/gameplay/level_file.h"

namespace boltbox {

// "Level_" followed by the number.
std::string LevelNameForNumber(int number);
// Letters, digits and '_' only, at least one.
bool IsPlainLevelName(std::string_view name);
// "Level/" + name, the level's resource path.
std::string LevelResourcePath(std::string_view name);

// The checked level, or nullopt when it is missing (logged "Path: Level/<name> NULL", also for a
// name that is not plain) or fails validation (each error logged). Shipped levels must carry their
// convex pieces.
std::optional<LevelDocument> LoadLevelAsset(std::string_view name);

}  // namespace boltbox
