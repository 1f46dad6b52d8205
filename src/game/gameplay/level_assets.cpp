/*
 * Turns a level number or name into a parsed level: the name is checked first, then the packaged
 * text is loaded and handed to ParseLevel.
 */
#include "game/gameplay/level_assets.h"

#include <algorithm>

#include "game/state/game_utilities.h"
#include "platform/engine/log.h"

namespace boltbox {

std::string LevelNameForNumber(int number) { return "Level_" + std::to_string(number); }

bool IsPlainLevelName(std::string_view name) {
  // all_of is true for an empty range, hence the separate empty test. "Level_12" passes, while
  // "../x" fails on its first dot.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::string LevelResourcePath(std::string_view name) { return "Level/" + std::string(name); }

std::optional<LevelDocument> LoadLevelAsset(std::string_view name) {
  const std::string path = LevelResourcePath(name);
  if (!IsPlainLevelName(name)) {
    engine::LogError("Path: " + path + " NULL");
    return std::nullopt;
  }
  const auto text = GameUtilities::LoadAssetResources(path);
  if (!text) return std::nullopt;
  LevelParseResult parsed = ParseLevel(*text, path + ".json", {.piecesRequired = true});
  // Logging does not decide the result: the document is returned as the parser left it.
  for (const LevelError& error : parsed.errors) engine::LogError(error.ToString());
  return std::move(parsed.document);
}

}  // namespace boltbox
