#pragma once
// What the painted icons are made of, shared by the popups' and the menus' pictures: the ink
// outline around a group of parts, a star's points, and the colours they share.
#include <cmath>
#include <numbers>
#include <vector>

#include "ui/popups/views/icon_raster.h"
#include "ui/popups/views/view_icons.h"

namespace boltbox::icon_art {

inline constexpr engine::Color kInk{0.22f, 0.15f, 0.32f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kGold{1.0f, 0.80f, 0.20f, 1};
inline constexpr engine::Color kDarkGold{0.80f, 0.52f, 0.08f, 1};
inline constexpr float kOutline = 0.07f;

// Every part drawn grown in ink first, then every part in its colour: one outline around them all.
inline std::vector<Layer> Outlined(std::vector<Layer> parts, float width = kOutline) {
  std::vector<Layer> layers;
  for (const Layer& part : parts) layers.push_back({part.shape, kInk, part.grow + width});
  layers.insert(layers.end(), parts.begin(), parts.end());
  return layers;
}

inline std::vector<Layer> Then(std::vector<Layer> first, const std::vector<Layer>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

inline Polygon StarPoints(engine::Vec2 center, int points, float outer, float inner) {
  Polygon star;
  for (int i = 0; i < 2 * points; ++i) {
    const float angle = std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / points;
    const float radius = i % 2 == 0 ? outer : inner;
    star.points.push_back(center + engine::Vec2{std::cos(angle), std::sin(angle)} * radius);
  }
  return star;
}

// The menus' pictures: settings, the tab bar, the home buttons, the settings toggles.
std::vector<Layer> MenuIconArt(ViewIcon icon);

}  // namespace boltbox::icon_art
