/*
 * Chooses the source once, at construction, and sends reads there: the pack if one opened, else
 * the folder. A path the pack lacks is not looked for in the folder.
 */
#include "platform/engine/asset_source.h"

#include "platform/engine/log.h"
#include "platform/engine/text_file.h"

namespace engine {

AssetSource::AssetSource(std::filesystem::path folder, const std::filesystem::path& pack) : folder_(std::move(folder)) {
  // The browser build preloads the folder itself.
#if !defined(__EMSCRIPTEN__)
  std::error_code error;
  if (pack.empty() || !std::filesystem::exists(pack, error)) return;
  std::string why;
  if (auto opened = AssetPack::Open(pack, why)) {
    pack_ = std::make_shared<const AssetPack>(std::move(*opened));
  } else {
    LogError("asset pack " + pack.string() + " " + why + "; reading the assets folder " + folder_.string());
  }
#endif
}

std::optional<std::string> AssetSource::Read(const std::string& relativePath) const {
  const std::filesystem::path rel(relativePath);
  if (relativePath.empty() || rel.is_absolute() || rel.has_root_name()) return std::nullopt;
  // Refuses even "a/../b", which would stay inside.
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
#if !defined(__EMSCRIPTEN__)
  // The pack matches names exactly, so "./ui//a.png" must first become "ui/a.png".
  if (pack_) return pack_->Read(rel.lexically_normal().generic_string());
#endif
  return ReadTextFile(folder_ / rel);
}

}  // namespace engine
