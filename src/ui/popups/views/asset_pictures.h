#pragma once
// Pictures packaged with the game as PNG files under assets/ (the obstacle pages' pictures, made by
// tools/tutorial_pictures): a resource path such as "Sprites/Tutorial/Ice_1" is the asset
// Sprites/Tutorial/Ice_1.png, read like every other asset (from the pack where the game has one). Each file is read once per run and kept by the engine.
#include <future>
#include <map>
#include <optional>
#include <string>

#include "platform/render/rgba_image.h"

#include "platform/engine/engine_system.h"
#include "platform/render/sprite.h"

namespace engine {
class Engine;
}

namespace boltbox {

class AssetPictures : public engine::EngineSystem {
 public:
  static AssetPictures& Of(engine::Engine& engine);
  explicit AssetPictures(engine::Engine& engine) : engine_(engine) {}

  // Nothing for a path that is not plain (letters, digits, '_' and '/'), or a file that is missing
  // or unreadable (logged once).
  const std::optional<engine::Sprite>& ForPath(const std::string& path);
  // Starts reading the file on a helper thread, so the frame that first shows it does not wait
  // for the disk and the decoder (the first read also loads the image library). ForPath collects
  // it; where no thread can be started it is read then.
  void Prefetch(const std::string& path);

 private:
  engine::Engine& engine_;
  std::map<std::string, std::optional<engine::Sprite>> loaded_;
  std::map<std::string, std::future<std::optional<engine::RgbaImage>>> reading_;
};

}  // namespace boltbox
