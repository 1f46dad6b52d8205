#pragma once
// The board scene in the window: one level played with the pointer; when it is won the next
// shipped level follows after a short pause, when it is lost the same one starts again.
#include <optional>
#include <string>
#include <string_view>

#include "game/gameplay/level_file.h"

namespace engine {
class Engine;
}

namespace boltbox {

inline constexpr int kBoardBuildIndex = 1;
inline constexpr std::string_view kBoardSceneName = "Board";
// Seconds between the end of a level and the next one.
inline constexpr float kNextLevelPause = 1.5f;

// A shipped level by name, or a level file when the text names an existing file or ends in
// ".json". Problems are logged.
std::optional<LevelDocument> LoadPlayableLevel(const std::string& level);
// The level played after `level` is won: the next shipped level by number (back to Level_1 past
// the last), or the same file again.
std::string LevelAfter(const std::string& level);

void RegisterBoardScene(engine::Engine& engine, std::string firstLevel);

}  // namespace boltbox
