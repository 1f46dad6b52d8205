#pragma once
// The home screen as the player sees it, built into the engine's active scene over the workshop
// wall (the scene's backdrop): the top bar (hearts, coins, settings), the logo, the feature buttons with their idle animations,
// notice dots and locked notices, the framed level preview, the play button, the tab bar with the
// shop page, and the home scene's out-of-lives popup. Returns the home screen, active.
namespace engine {
class Engine;
}

namespace boltbox {

class HomeScreen;

HomeScreen* BuildHomeScreen(engine::Engine& engine);

}  // namespace boltbox
