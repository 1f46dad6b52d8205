#pragma once
// The home screen's painted pictures, painted on first use and kept by the engine, so a visit to
// the home screen after the first paints nothing: the faces of the preview frame and the
// difficulty badges, and the wall and pegboard under the level preview's board.
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"
#include "platform/render/affine2d.h"
#include "platform/render/render_backend.h"
#include "platform/render/sprite.h"

namespace engine {
class Engine;
class Texture;
}

namespace boltbox {

class HomeArt : public engine::EngineSystem {
 public:
  static HomeArt& Of(engine::Engine& engine);

  // A rounded face `size` pixels large with a darker rim `rim` pixels wide and a lighter band along
  // its top edge.
  const engine::Sprite& Face(engine::Vec2 size, float cornerRadius, engine::Color color, float rim);
  // The wall and the pegboard as play paints them, in a picture `size` pixels large, the pegboard
  // seen through `pegboardView` (board units to picture pixels); null when it cannot be painted.
  std::shared_ptr<const engine::Texture> PreviewBackdrop(engine::PixelSize size, const engine::Affine2D& pegboardView);

 private:
  std::map<std::tuple<int, int, int, int, int>, engine::Sprite> faces_;
  struct Backdrop {
    engine::PixelSize size;
    engine::Affine2D view;
    std::shared_ptr<const engine::Texture> picture;
  };
  std::vector<Backdrop> backdrops_;  // the last few: the preview's view changes with the level's scale
};

}  // namespace boltbox
