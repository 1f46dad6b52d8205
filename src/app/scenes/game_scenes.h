#pragma once
// The game's three scenes by build index: 0 the splash, 1 home, 2 the gameplay scene.
namespace engine {
class Engine;
}

namespace boltbox {

void RegisterGameScenes(engine::Engine& engine);

}  // namespace boltbox
