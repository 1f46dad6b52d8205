/*
 * Turns resource paths into sprites and remembers every outcome, failures included. A prefetched
 * path waits in reading_ as a future holding a decoded image; the first ForPath call for it takes
 * that image, or reads the file itself, and moves the result to loaded_. Textures are made only in
 * ForPath, on its caller's thread, never on the helper.
 */
#include "ui/popups/views/asset_pictures.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/side_work.h"
#include "platform/render/rgba_image.h"
#include "platform/render/texture.h"

namespace boltbox {

namespace {

// Paths come from configuration files; only plain ones may reach the asset folder.
bool IsPlainPath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find("//") != std::string::npos) return false;
  // Dots are refused, so a path can neither contain ".." nor bring its own extension. The
  // character is taken as unsigned because std::isalnum is undefined for negative values.
  return std::all_of(path.begin(), path.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '/'; });
}

std::optional<engine::RgbaImage> Read(const engine::AssetSource& assets, const std::string& path) {
  if (!IsPlainPath(path)) {
    engine::LogError("picture \"" + path + "\" is not a plain resource path; not shown");
    return std::nullopt;
  }
  const std::string file = path + ".png";
  const auto bytes = assets.Read(file);
  if (!bytes) {
    engine::LogError("picture " + file + " is not among the assets; not shown");
    return std::nullopt;
  }
  return engine::RgbaImage::LoadPng(*bytes, file);
}

}  // namespace

AssetPictures& AssetPictures::Of(engine::Engine& engine) {
  if (auto* pictures = engine.FindSystem<AssetPictures>()) return *pictures;
  return engine.AddSystem<AssetPictures>(engine);
}

const std::optional<engine::Sprite>& AssetPictures::ForPath(const std::string& path) {
  if (auto it = loaded_.find(path); it != loaded_.end()) return it->second;
  std::optional<engine::RgbaImage> image;
  if (auto pending = reading_.find(path); pending != reading_.end()) {
    // Waits if the helper is still decoding. A future yields its value once, so the entry is
    // erased right after.
    image = pending->second.get();
    reading_.erase(pending);
  } else {
    image = Read(engine_.assets(), path);
  }
  std::optional<engine::Sprite> sprite;
  if (image) sprite = engine::Sprite{.texture = engine::Texture::CreateForDrawing(std::move(*image))};
  // An empty sprite is stored too, which keeps a bad path from being read and logged again. Map
  // nodes stay put, so returned references survive later insertions.
  return loaded_.emplace(path, std::move(sprite)).first->second;
}

void AssetPictures::Prefetch(const std::string& path) {
  if (loaded_.contains(path) || reading_.contains(path)) return;
  // The task owns copies of the asset source and the path and touches no member, so the maps need
  // no lock.
  reading_.emplace(path, engine::StartBeside(engine::kSideThreads, [assets = engine_.assets(), path] { return Read(assets, path); }));
}

}  // namespace boltbox
