#pragma once
// What the popups ask of the game manager, with the fallback when none runs (a popup shown on its
// own, as in tests): loading a scene, restarting the heart timer.
#include <string_view>

namespace engine {
class Component;
}

namespace boltbox {

// Through the game manager when there is one, else straight through the engine.
void LoadSceneThroughManager(engine::Component& from, int buildIndex);
// who names the popup in the warning logged when no game manager runs.
void UpdateHeartTimer(std::string_view who);

}  // namespace boltbox
