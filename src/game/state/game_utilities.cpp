/*
 * Appends ".json" to the path, reads that asset through the current engine, and logs a missing
 * one.
 */
#include "game/state/game_utilities.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace boltbox {

std::optional<std::string> GameUtilities::LoadAssetResources(const std::string& path) {
  auto text = engine::Engine::current().ReadAsset(path + ".json");
  if (!text) engine::LogError("Path: " + path + " NULL");
  return text;
}

}  // namespace boltbox
