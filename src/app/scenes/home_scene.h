#pragma once
// The home scene ("Home", build index 1): the home screen of src/ui/home on the workshop wall, with
// the daily sign-in calendar and the reward popup it pays through.
#include <string_view>

#include "ui/home/home_layout.h"

namespace engine {
class Engine;
}

namespace boltbox {

// Object names the built-in player and the tests find the home screen's pieces by.
inline constexpr std::string_view kHomePlayButton = home_buttons::kPlay;
inline constexpr std::string_view kHomeSignInButton = home_buttons::kDailySignIn;
inline constexpr std::string_view kHomeSignInNotice = home_buttons::kDailySignInNotice;

// Builds the home scene's objects in the engine's active scene.
void BuildHomeScene(engine::Engine& engine);

}  // namespace boltbox
