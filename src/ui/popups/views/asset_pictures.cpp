/*
 * Turns resource paths into sprites through a cache held by an engine system, which Of creates on
 * first use. ForPath loads only on a miss, and a failure is stored as an empty entry, so it is not
 * tried again.
 */
#include "ui/popups/views/asset_pictures.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/rgba_image.h"
#include "platform/render/texture.h"

namespace boltbox {

namespace {

// Paths come from configuration files; only plain ones may reach the asset folder.
bool IsPlainPath(const std::string& path) {
  // A leading slash would make the path absolute, and joining it would then drop the assets
  // folder. The dot is not among the allowed characters below, so ".." cannot climb out of the
  // folder either.
  if (path.empty() || path.front() == '/' || path.find("//") != std::string::npos) return false;
  return std::all_of(path.begin(), path.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '/'; });
}

std::optional<engine::Sprite> Load(engine::Engine& engine, const std::string& path) {
  if (!IsPlainPath(path)) {
    engine::LogError("picture \"" + path + "\" is not a plain resource path; not shown");
    return std::nullopt;
  }
  std::optional<engine::RgbaImage> image = engine::RgbaImage::LoadPng(engine.assetsFolder() / (path + ".png"));
  if (!image) return std::nullopt;
  return engine::Sprite{.texture = engine::Texture::Create(std::move(*image))};
}

}  // namespace

AssetPictures& AssetPictures::Of(engine::Engine& engine) {
  if (auto* pictures = engine.FindSystem<AssetPictures>()) return *pictures;
  return engine.AddSystem<AssetPictures>(engine);
}

const std::optional<engine::Sprite>& AssetPictures::ForPath(const std::string& path) {
  auto it = loaded_.find(path);
  // Adding to a std::map does not move its other entries, so references returned earlier stay
  // valid as more pictures load.
  if (it == loaded_.end()) it = loaded_.emplace(path, Load(engine_, path)).first;
  return it->second;
}

}  // namespace boltbox
