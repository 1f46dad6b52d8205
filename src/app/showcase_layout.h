#pragma once
// Where the showcase scene puts its pieces, in world units with the board's centre at the origin.
// The camera fits the board's width to the screen's width, so a world point lands at a pixel that
// depends only on the screen size (BoardPointToPixel).
#include "game/board/screw_palette.h"
#include "game/board/screw_types.h"
#include "platform/engine/math.h"

#include <array>
#include <cstddef>

namespace boltbox::showcase {

inline constexpr float kBoardWidth = 10;

inline constexpr engine::Color kBackground{0.80f, 0.85f, 0.91f, 1};

struct PlateLayout {
  engine::Vec2 centre;
  engine::Vec2 size;
  float cornerRadius;
  engine::Color color;
  int sortingOrder;
};

// Later plates lie above earlier ones; the first two overlap at a corner so the order shows.
// Nothing covers a plate's centre.
inline constexpr std::array<PlateLayout, 3> kPlates = {{
    {{-2.2f, 2.0f}, {4.6f, 3.0f}, 0.5f, {0.93f, 0.76f, 0.49f, 1}, 0},
    {{1.6f, -0.6f}, {4.0f, 3.0f}, 0.6f, {0.42f, 0.71f, 0.66f, 1}, 1},
    {{0.0f, -3.6f}, {7.0f, 2.0f}, 0.5f, {0.71f, 0.63f, 0.86f, 1}, 2},
}};

inline constexpr float kScrewRadius = 0.32f;
inline constexpr float kScrewRimWidth = 0.06f;
inline constexpr float kScrewInset = 0.55f;  // from a plate's edges to the screws in its corners
inline constexpr int kScrewSortingOrder = 10;

// The screws wear the board's palette.
inline constexpr engine::Color ScrewColor(ColorScrew color) {
  const PaletteColor c = kScrewPalette[static_cast<std::size_t>(color)];
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
}

// A screw in each corner of every plate.
inline constexpr std::size_t kScrewCount = kPlates.size() * 4;

inline constexpr engine::Vec2 ScrewPosition(std::size_t index) {
  const PlateLayout& plate = kPlates[index / 4];
  const std::size_t corner = index % 4;
  const float dx = plate.size.x / 2 - kScrewInset;
  const float dy = plate.size.y / 2 - kScrewInset;
  return {plate.centre.x + (corner % 2 == 0 ? -dx : dx), plate.centre.y + (corner < 2 ? dy : -dy)};
}

inline constexpr ColorScrew ScrewColorAt(std::size_t index) { return static_cast<ColorScrew>(index % kScrewPalette.size()); }

// Half the visible height that shows exactly the board's width on a screen of this aspect.
inline constexpr float OrthographicSizeFor(float aspect) { return kBoardWidth / 2 / aspect; }

// The render pixel (top-left origin, y down) a board point is drawn at on a screen of this size.
inline constexpr engine::Vec2 BoardPointToPixel(engine::Vec2 world, int width, int height) {
  const float pixelsPerUnit = static_cast<float>(width) / kBoardWidth;
  return {width / 2.0f + world.x * pixelsPerUnit, height / 2.0f - world.y * pixelsPerUnit};
}

}  // namespace boltbox::showcase
