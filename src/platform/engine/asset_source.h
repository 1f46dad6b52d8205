#pragma once
// Where the game's packaged files come from: the asset pack beside the game when there is a sound
// one, else the assets folder (tests, tools and level editing work on the folder). Copies share the
// pack, and reads may come from any thread.
#include "platform/engine/asset_pack.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class AssetSource {
 public:
  AssetSource() = default;
  // A pack that is missing leaves the folder in use; one that is damaged too, with an error logged.
  AssetSource(std::filesystem::path folder, const std::filesystem::path& pack);

  // A file by its path inside the assets folder. Paths that would leave it (absolute, "..") are
  // refused.
  std::optional<std::string> Read(const std::string& relativePath) const;
  bool readsPack() const { return pack_ != nullptr; }

 private:
  std::filesystem::path folder_;
  std::shared_ptr<const AssetPack> pack_;
};

}  // namespace engine
