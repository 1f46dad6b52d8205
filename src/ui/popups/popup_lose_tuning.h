#pragma once
// The lose popup's values as the gameplay scene sets them: the keep-play price written into its
// price label, and the explanation text for each loss, indexed by TypeLose.
#include <array>
#include <string_view>

namespace boltbox {

inline constexpr int kKeepPlayPrice = 100;

// A streak loss shows its own two-page explanation, so its entry keeps the scene text.
inline constexpr std::array<std::string_view, 4> kLoseTexts{
    "No room left in the holding row!",
    "The ice held its screws too long!",
    "A door kept its screws locked in!",
    "",
};

}  // namespace boltbox
