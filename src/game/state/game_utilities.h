#pragma once
// Packaged resources by the game's own resource paths ("Level/Level_3",
// "AttributeScrew/ChainExpression"): a path names a JSON file under the assets folder, without its
// extension.
#include <optional>
#include <string>

namespace boltbox {

class GameUtilities {
 public:
  // The resource's text, or nullopt after logging the error "Path: <path> NULL" when there is none.
  static std::optional<std::string> LoadAssetResources(const std::string& path);
};

}  // namespace boltbox
