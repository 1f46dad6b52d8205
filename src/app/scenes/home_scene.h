#pragma once
// The home scene until the full home screen exists: coins, hearts, the player's level and a play
// button. Play needs a heart or infinite hearts; without either it opens the out-of-lives popup.
#include <string_view>

namespace engine {
class Engine;
}

namespace boltbox {

// The play button's object name (the built-in player finds it by it).
inline constexpr std::string_view kHomePlayButton = "btPlay";

// Builds the home scene's objects in the engine's active scene.
void BuildHomeScene(engine::Engine& engine);

}  // namespace boltbox
