#pragma once
// The values a board is authored with: a screw's colour, shape and obstacle, a door's start state and
// a chain's length class. The integers are the stored values; the names are the ones level files use.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace boltbox {

// `none` is never a screw's colour: it marks the absence of a second box colour.
enum class ColorScrew { blue = 0, cyan, gray, green, orange, pink, red, violet, yellow, none };
enum class TypeScew { normal = 0, diamond, star, triangle };
enum class AttributeScrew { none = 0, ice, door };
// A door screw's door at the start of the level.
enum class StatusDoor { open = 0, close };
// A chain's length class; it sets the delay before the chain breaks.
enum class TypeLength { mt_6 = 0, mt_8, mt_10 };

namespace screw_names {

inline constexpr std::array<std::string_view, 10> kColorScrew = {"blue",   "cyan", "gray",   "green",  "orange",
                                                                 "pink",   "red",  "violet", "yellow", "none"};
inline constexpr std::array<std::string_view, 4> kTypeScew = {"normal", "diamond", "star", "triangle"};
inline constexpr std::array<std::string_view, 3> kAttributeScrew = {"none", "ice", "door"};
inline constexpr std::array<std::string_view, 2> kStatusDoor = {"open", "close"};
inline constexpr std::array<std::string_view, 3> kTypeLength = {"mt_6", "mt_8", "mt_10"};

template <class E, std::size_t N>
constexpr std::string_view NameOf(const std::array<std::string_view, N>& names, E value) {
  const auto index = static_cast<std::size_t>(value);
  return index < N ? names[index] : std::string_view{};
}

template <class E, std::size_t N>
constexpr std::optional<E> ValueOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace screw_names

constexpr std::string_view ToName(ColorScrew v) { return screw_names::NameOf(screw_names::kColorScrew, v); }
constexpr std::string_view ToName(TypeScew v) { return screw_names::NameOf(screw_names::kTypeScew, v); }
constexpr std::string_view ToName(AttributeScrew v) { return screw_names::NameOf(screw_names::kAttributeScrew, v); }
constexpr std::string_view ToName(StatusDoor v) { return screw_names::NameOf(screw_names::kStatusDoor, v); }
constexpr std::string_view ToName(TypeLength v) { return screw_names::NameOf(screw_names::kTypeLength, v); }

// Exact, case-sensitive names; anything else is nullopt.
constexpr std::optional<ColorScrew> ColorScrewFromName(std::string_view name) {
  return screw_names::ValueOf<ColorScrew>(screw_names::kColorScrew, name);
}
constexpr std::optional<TypeScew> TypeScewFromName(std::string_view name) {
  return screw_names::ValueOf<TypeScew>(screw_names::kTypeScew, name);
}
constexpr std::optional<AttributeScrew> AttributeScrewFromName(std::string_view name) {
  return screw_names::ValueOf<AttributeScrew>(screw_names::kAttributeScrew, name);
}
constexpr std::optional<StatusDoor> StatusDoorFromName(std::string_view name) {
  return screw_names::ValueOf<StatusDoor>(screw_names::kStatusDoor, name);
}
constexpr std::optional<TypeLength> TypeLengthFromName(std::string_view name) {
  return screw_names::ValueOf<TypeLength>(screw_names::kTypeLength, name);
}

}  // namespace boltbox
