#pragma once
// The game's three scenes by build index: 0 the splash, 1 home, 2 the gameplay scene.
#include <array>
#include <string_view>

#include "game/state/const_tables.h"

namespace engine {
class Engine;
}

namespace boltbox {

inline constexpr std::string_view kSplashSceneName = "Splash";
// By build index.
inline constexpr std::array<std::string_view, 3> kGameSceneNames = {kSplashSceneName, ConstGame::name_scene_home,
                                                                    ConstGame::name_scene_gameplay};

void RegisterGameScenes(engine::Engine& engine);

}  // namespace boltbox
