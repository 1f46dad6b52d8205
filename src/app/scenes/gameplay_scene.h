#pragma once
// The gameplay scene ("MainScene"): the board's camera, anchors and kill area, the gameplay
// interface, every gameplay popup wired to the others and to the controller, and the controller
// that loads the player's level when the scene starts.
namespace engine {
class Engine;
}

namespace boltbox {

class GamePlayController;

// Builds the scene's objects in the engine's active scene. The level is built by the controller
// on the next frame.
GamePlayController* BuildGameplayScene(engine::Engine& engine);

}  // namespace boltbox
