#pragma once
// The board's small answers to what happens on it, each a short-lived drawing that removes itself:
// a puff of dust where a screw lands in a slot (a ring and a few motes in a light tint of its
// colour), and a burst of sparks in a box's colour when its lid shuts. The patterns are fixed, so a
// frame looks the same on every run.
#include <string_view>

#include "game/board/screw_types.h"
#include "platform/engine/math.h"
#include "platform/render/renderer.h"

namespace engine {
class Engine;
}

namespace boltbox {

class BoardEffect : public engine::Renderer {
 public:
  enum class Kind { Puff, Sparks };
  static constexpr float kPuffTime = 0.28f;
  static constexpr float kSparksTime = 0.45f;
  static constexpr int kOrder = 8;  // over the boxes and the tray, under the screws

  Kind kind = Kind::Puff;
  engine::Color tint{1, 1, 1, 1};
  float size = 1;  // world units across what it surrounds
  float age = 0;

  float lifetime() const { return kind == Kind::Puff ? kPuffTime : kSparksTime; }
  void Draw(engine::Painter& painter) override;

 protected:
  void Update() override;
};

// A puff around a screw that landed at `at` (world), with the click of its landing.
BoardEffect* SpawnArrivalPuff(engine::Engine& engine, engine::Vec3 at, ColorScrew color, bool loud);
// Sparks around a box of the given width whose lid has just shut.
BoardEffect* SpawnBoxSparks(engine::Engine& engine, engine::Vec3 at, float width, ColorScrew color);

}  // namespace boltbox
