#pragma once
// A simple built-in player for headless runs: whenever no screw is in flight and a box is open it
// taps, through the pointer, the first screw in board order that is uncovered, ready and has a
// matching box slot; failing that, the first such screw that has a holding slot. Called between
// frames.
#include <optional>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace boltbox {

class LevelController;
class Screw;

class Autoplayer {
 public:
  Autoplayer(engine::Engine& engine, LevelController& level, engine::Camera& camera)
      : engine_(engine), level_(&level), camera_(&camera) {}

  // Queues a press for the next frame when a move is due; true when it did.
  bool Step();
  // The screw the player would tap now, and the world point it would press, if any.
  struct Choice {
    Screw* screw = nullptr;
    engine::Vec2 point;
  };
  std::optional<Choice> Choose() const;

 private:
  bool ScrewInFlight() const;
  std::optional<engine::Vec2> TapPoint(const Screw& screw) const;

  engine::Engine& engine_;
  engine::Ref<LevelController> level_;
  engine::Ref<engine::Camera> camera_;
};

}  // namespace boltbox
