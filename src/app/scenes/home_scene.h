#pragma once
// The home scene until the full home screen exists: coins, hearts, the player's level, a play
// button and the daily sign-in's button. Play needs a heart or infinite hearts; without either it
// opens the out-of-lives popup. The sign-in button opens the sign-in popup; its notice dot shows
// while today's reward waits.
#include <string_view>

namespace engine {
class Engine;
}

namespace boltbox {

// The play button's object name (the built-in player finds it by it).
inline constexpr std::string_view kHomePlayButton = "btPlay";
inline constexpr std::string_view kHomeSignInButton = "btDailySignIn";
inline constexpr std::string_view kHomeSignInNotice = "notiDailySignIn";

// Builds the home scene's objects in the engine's active scene.
void BuildHomeScene(engine::Engine& engine);

}  // namespace boltbox
