#pragma once
// The game's logo, drawn from interface pieces: "boltbox" as a row of chunky tilted tiles in the
// screw colours, each letter in the display face with a drop shadow, the two o's drawn as screw
// heads with a cross recess. Used by the splash and the home screen.
#include <string_view>

#include "ui/kit/ui_layout.h"

namespace boltbox::ui_kit {

// The logo's size on the 1080 x 1920 canvas at scale 1.
inline constexpr engine::Vec2 kLogoSize{960, 190};

// The logo centred at the placement's anchor and position, scaled to its width (its size's x).
engine::ui::RectTransform* AddLogo(engine::Transform& parent, std::string_view name, const Placement& placement);

}  // namespace boltbox::ui_kit
