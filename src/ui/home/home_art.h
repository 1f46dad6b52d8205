#pragma once
// The home screen's painted pictures, painted on first use and kept by the engine, so a visit to
// the home screen after the first paints nothing: the faces of the preview frame and the
// difficulty badges. And the workshop wall's colours.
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

  // A rounded face `size` pixels large with a darker rim `rim` pixels wide and a lighter band along
  // its top edge.
  const engine::Sprite& Face(engine::Vec2 size, float cornerRadius, engine::Color color, float rim);

 private:
  std::map<std::tuple<int, int, int, int, int>, engine::Sprite> faces_;
};

}  // namespace boltbox
