#pragma once
// The colours the game's interface shares across its screens: the night-blue bars, the inks on
// and off them, the orange of calls to action.
#include "platform/engine/math.h"

namespace boltbox::ui_kit {

inline constexpr engine::Color kNightBlue{0.16f, 0.19f, 0.27f, 1};
inline constexpr engine::Color kLightInk{0.96f, 0.97f, 1, 1};
inline constexpr engine::Color kDarkInk{0.18f, 0.22f, 0.32f, 1};
inline constexpr engine::Color kActionOrange{0.98f, 0.62f, 0.20f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};

}  // namespace boltbox::ui_kit
