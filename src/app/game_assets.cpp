/*
 * Points the engine at the asset pack beside the running executable, found through its /proc link
 * rather than the working directory.
 */
#include "app/game_assets.h"

#include <filesystem>
#include <system_error>

namespace boltbox {

engine::EngineOptions GameEngineOptions(std::uint64_t seed) {
  // A failed link read sets this instead of throwing, and the pack path then stays empty.
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return {.seed = seed,
          .assetsFolder = BOLTBOX_ASSETS_DIR,
          .assetsPack = error ? std::filesystem::path() : program.parent_path() / "assets.pack"};
}

}  // namespace boltbox
