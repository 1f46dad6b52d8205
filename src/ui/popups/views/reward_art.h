#pragma once
// The pictures of rewards, shared by the calendar's cells and the reward popup's so one reward
// looks the same in both: power-up icons painted at one size, shown at their natural size.
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/render/sprite.h"
#include "ui/popups/views/view_icons.h"

namespace boltbox::reward_art {

inline constexpr int kIconPixels = 128;

// A power-up's picture from its icon path ("Sprites/PowerUp/Hammer").
inline std::function<std::optional<engine::Sprite>(const std::string&)> PowerUpPictures() {
  ViewIcons* icons = &ViewIcons::Of(engine::Engine::current());
  return [icons](const std::string& path) { return icons->ForPath(path, kIconPixels); };
}

}  // namespace boltbox::reward_art
