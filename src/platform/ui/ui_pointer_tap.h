#pragma once
// Taps on the interface the way a player makes them: through the pointer, at the place a laid-out
// element has on the screen, so the tap takes the player's path (hit test, topmost element first).
#include <optional>

#include "platform/engine/math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {

struct UiNode;

// The element's node in a fresh layout of its canvas; null when it is on none (inactive, say).
const UiNode* LaidOutNode(const engine::GameObject& object);

// The centre of the element's rectangle in screen points (the pointer's coordinates).
std::optional<engine::Vec2> UiScreenPoint(engine::Engine& engine, const engine::GameObject& object);

// Queues a tap (down now, up the frame after) at the element's centre; false when it has no place.
bool TapUi(engine::Engine& engine, const engine::GameObject& object);

}  // namespace engine::ui
