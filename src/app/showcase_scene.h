#pragma once
// A small scene that shows the drawing, the UI and the sound working together in the window
// while the real scenes are being built: a camera fitted to the board's width, plates on distinct
// sorting orders, screws in the game's colours, a title and a button that clicks.
#include <string_view>

namespace engine {
class Engine;
}

namespace boltbox {

inline constexpr int kShowcaseBuildIndex = 0;
inline constexpr std::string_view kShowcaseSceneName = "Showcase";

void RegisterShowcaseScene(engine::Engine& engine);

}  // namespace boltbox
