/*
 * Holds the gameplay event names as compile-time views of string literals, so callers share one
 * spelling and a copied view stays valid while the program runs.
 */
#pragma once
// Names of the gameplay analytics events.
#include <string_view>

namespace boltbox {

struct ConstEventName {
  static constexpr std::string_view start_level = "start_level";
  static constexpr std::string_view lose_level = "lose_level";
  static constexpr std::string_view win_level = "win_level";
  static constexpr std::string_view open_app = "open_app";
  static constexpr std::string_view buy_booster = "buy_booster";
  static constexpr std::string_view use_booster = "use_booster";
};

}  // namespace boltbox
