#pragma once
// The home screen's painted pictures, painted on first use and kept by the engine, so a visit to
// the home screen after the first paints nothing: the workshop wall behind everything (a violet-
// blue gradient under a lattice of small rounded crosses, the recesses of screws), and the faces
// of the preview frame and the difficulty badges.
#include <map>
#include <tuple>
#include <utility>

#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"
#include "platform/render/sprite.h"

namespace engine {
class Engine;
}

namespace boltbox {

inline constexpr engine::Color kWallTop{0.435f, 0.486f, 0.753f, 1};     // #6F7CC0
inline constexpr engine::Color kWallBottom{0.239f, 0.227f, 0.447f, 1};  // #3D3A72

class HomeArt : public engine::EngineSystem {
 public:
  static HomeArt& Of(engine::Engine& engine);

  // The wall for a canvas `size` units large drawn at `pixelsPerUnit`, painted at half the
  // screen's resolution.
  const engine::Sprite& Wall(engine::Vec2 size, float pixelsPerUnit);
  // A rounded face `size` pixels large with a darker rim `rim` pixels wide and a lighter band along
  // its top edge.
  const engine::Sprite& Face(engine::Vec2 size, float cornerRadius, engine::Color color, float rim);

 private:
  std::map<std::pair<int, int>, engine::Sprite> walls_;
  std::map<std::tuple<int, int, int, int, int>, engine::Sprite> faces_;
};

}  // namespace boltbox
