#pragma once
// The first scene of every run: starts the game manager and the outside services once per run,
// shows the loading bar and then opens the gameplay scene on the install's very first run or the
// home scene on every later one.
namespace engine {
class Engine;
}

namespace boltbox {

// Builds the splash scene's objects in the engine's active scene.
void BuildSplashScene(engine::Engine& engine);

}  // namespace boltbox
