#pragma once
// The scene a level is played in until the full gameplay scene exists: the camera, the gameplay
// controller with the anchors the box queue and the holding row line up with, the kill area below
// the board, and a listener that records how the level ended.
#include <functional>
#include <optional>
#include <string>

#include "game/gameplay/level_controller.h"
#include "platform/engine/component.h"

namespace engine {
class Camera;
class Engine;
class GameObject;
}  // namespace engine

namespace boltbox {

class BoardHost;
struct LevelDocument;

namespace board_layout {
inline constexpr float kCameraZ = -10;
inline constexpr float kOrthographicSize = 9.6f;
inline constexpr float kPosBoxY = 6.6f;
inline constexpr float kPosGenericSlotY = 4.6f;
inline constexpr float kKillAreaY = -14;
inline constexpr float kKillAreaHalfWidth = 40;
inline constexpr float kKillAreaHalfHeight = 2;
// The kill area's physics layer: it meets every layer, while the board's layers meet only
// themselves (plates at different depths pass each other).
inline constexpr int kKillAreaLayer = 31;
}  // namespace board_layout

// Hears the level's end: the win, and the first loss with its reason.
class LevelOutcome : public engine::Component {
 public:
  bool won = false;
  std::optional<TypeLose> lost;
  bool finished() const { return won || lost.has_value(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

struct BoardScene {
  engine::Camera* camera = nullptr;
  BoardHost* host = nullptr;
  engine::GameObject* killArea = nullptr;
  LevelOutcome* outcome = nullptr;
};

// Creates the scene's objects in the engine's active scene and sets the layer matrix.
BoardScene CreateBoardScene(engine::Engine& engine);
// The same, with the screen's own host (the gameplay screen's controller) made by `addHost` on the
// host object in place of the plain one.
BoardScene CreateBoardScene(engine::Engine& engine, const std::function<BoardHost*(engine::GameObject&)>& addHost);

// Builds the level into the scene, read through the scene's camera.
LevelController* LoadBoardLevel(const BoardScene& scene, const LevelDocument& document, std::string name = "Level");

}  // namespace boltbox
