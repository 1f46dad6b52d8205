/*
 * Describes each piece of the lucky-spin wheel as a list of coloured shapes in the square from -1
 * to 1 and turns it into a sprite on demand. LuckSpinPicture asks for its sprite when it is drawn,
 * LuckSpinArt looks in its cache, and only a miss goes through Art to the piece's own function and
 * on to Paint. Later layers cover earlier ones, so the order inside each list is part of the
 * picture.
 */
#include "ui/popups/views/luck_spin_art.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/texture.h"
#include "ui/popups/views/icon_raster.h"
#include "ui/popups/views/icon_shapes.h"

namespace boltbox {
namespace {

using engine::Color;
using engine::Vec2;
using namespace icon_art;

constexpr float kSectorDegrees = 360.0f / LuckSpinArt::kSectors;
// The screw palette's hues, so the wheel belongs to the workshop; neighbours stay far apart.
constexpr std::array<Color, LuckSpinArt::kSectors> kSectorColors{{
    {0.90f, 0.22f, 0.20f, 1},  // red
    {1.00f, 0.85f, 0.20f, 1},  // yellow
    {0.22f, 0.46f, 0.95f, 1},  // blue
    {1.00f, 0.58f, 0.16f, 1},  // orange
    {0.30f, 0.78f, 0.36f, 1},  // green
    {0.62f, 0.30f, 0.86f, 1},  // violet
}};
constexpr Color kPlum{0.33f, 0.22f, 0.52f, 1};
constexpr Color kDarkPlum{0.20f, 0.13f, 0.33f, 1};
constexpr Color kCream{0.99f, 0.96f, 0.91f, 1};

Vec2 At(float degrees, float radius) {
  const float a = degrees * std::numbers::pi_v<float> / 180;
  return Vec2{std::cos(a), std::sin(a)} * radius;
}

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// Moves each channel the fraction f of the way to white, so it cannot pass 1: with f = 0.16 a
// channel of 0.22 becomes about 0.345. Alpha is kept.
Color Lighter(Color c, float f) { return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a}; }

// Sector i is centred i sectors clockwise from the top, where the pointer is.
Polygon Sector(int i, float inner, float outer) {
  // Angles grow counter-clockwise from the right, so going clockwise means subtracting: sector 0
  // is centred at 90 degrees, sector 1 at 30, sector 2 at -30.
  const float centre = 90 - kSectorDegrees * static_cast<float>(i);
  Polygon sector;
  constexpr int kArcPoints = 12;
  for (int k = 0; k <= kArcPoints; ++k)
    sector.points.push_back(At(centre - kSectorDegrees / 2 + kSectorDegrees * static_cast<float>(k) / kArcPoints, outer));
  // The inner arc runs backwards so that the outline closes without crossing itself. Each arc has
  // 13 points, 5 degrees apart; with inner = 0 the second one collapses onto the wheel's centre
  // and the sector becomes a plain wedge.
  for (int k = kArcPoints; k >= 0; --k)
    sector.points.push_back(At(centre - kSectorDegrees / 2 + kSectorDegrees * static_cast<float>(k) / kArcPoints, inner));
  return sector;
}

std::vector<Layer> Face() {
  std::vector<Layer> layers{{Circle{{0, 0}, 1.0f}, kDarkGold}, {Circle{{0, 0}, 0.965f}, kGold}};
  for (int i = 0; i < LuckSpinArt::kSectors; ++i) {
    const Color color = kSectorColors[static_cast<std::size_t>(i)];
    // Three wedges per sector: a darker one out to 0.93 that shows as a thin edge, the plain
    // colour out to 0.9, and a lighter band from 0.55 to 0.86.
    layers.push_back({Sector(i, 0, 0.93f), Darker(color, 0.78f)});
    layers.push_back({Sector(i, 0, 0.9f), color});
    layers.push_back({Sector(i, 0.55f, 0.86f), Lighter(color, 0.16f)});
  }
  // A second pass, because a divider lies half on each neighbour: drawn in the first loop, it
  // would be partly covered by the next sector.
  for (int i = 0; i < LuckSpinArt::kSectors; ++i) {
    // Half a sector past the centre of sector i is its border with the next one: 60 degrees for i
    // = 0, then 0 for i = 1.
    const float edge = 90 - kSectorDegrees * (static_cast<float>(i) + 0.5f);
    layers.push_back({Capsule{At(edge, 0.1f), At(edge, 0.91f), 0.018f}, kCream});
    layers.push_back({Circle{At(edge, 0.948f), 0.03f}, kDarkGold});
    layers.push_back({Circle{At(edge, 0.948f), 0.018f}, kCream});
  }
  return layers;
}

std::vector<Layer> Frame() {
  return {{Circle{{0, 0}, 1.0f}, kDarkPlum},
          {Circle{{0, 0}, 0.975f}, kPlum},
          {Ring{{0, 0}, 0.93f, 0.02f}, Lighter(kPlum, 0.25f)},
          {Circle{{0, 0}, 0.875f}, kDarkGold}};
}

// Light from the upper left: a soft crescent over that part of the face, which does not turn.
std::vector<Layer> Gloss() {
  // The smaller disc lies wholly inside the larger (centres about 0.17 apart, and 0.17 + 0.6 is
  // below 0.82), so the two faint whites build up to a brighter middle.
  return {{Circle{{-0.16f, 0.2f}, 0.82f}, {1, 1, 1, 0.07f}}, {Circle{{-0.26f, 0.34f}, 0.6f}, {1, 1, 1, 0.06f}}};
}

std::vector<Layer> Hub() {
  // Only the gold disc goes through Outlined; the parts added by Then stay without ink. The
  // outline reaches 0.86 + 0.07 = 0.93, still inside the square.
  return Then(Outlined({{Circle{{0, 0}, 0.86f}, kGold}}),
              {{Circle{{0, -0.04f}, 0.64f}, kDarkGold},
               {Circle{{0, 0}, 0.62f}, kPlum},
               {StarPoints({0, -0.02f}, 5, 0.46f, 0.2f), kGold},
               {Circle{{-0.34f, 0.42f}, 0.12f}, {1, 1, 1, 0.6f}}});
}

// A pin hanging over the wheel's top, its point down at the winning cell.
std::vector<Layer> Pointer() {
  constexpr Color kRed{0.90f, 0.22f, 0.20f, 1};
  const float r = 0.5f;
  const Vec2 centre{0, 0.36f};
  const Vec2 tip{0, -0.92f};
  // The angle that makes the pin's straight sides tangent to its round head, so they join without
  // a corner. Here 0.5 / 1.28 gives about 23 degrees, and the sides leave the circle at x = ±0.46,
  // y = 0.165. The tip must stay farther from the centre than r, or asin has no answer.
  const float side = std::asin(r / (centre.y - tip.y));
  const Vec2 left = centre + Vec2{-std::cos(side), -std::sin(side)} * r;
  const Vec2 right = centre + Vec2{std::cos(side), -std::sin(side)} * r;
  return Then(Outlined({{Circle{centre, r}, kRed}, {Polygon{{left, tip, right}}, kRed}}, 0.09f),
              {{Circle{centre, 0.22f}, kDarkGold},
               {Circle{centre, 0.16f}, kGold},
               {Circle{centre + Vec2{-0.22f, 0.22f}, 0.09f}, {1, 1, 1, 0.7f}}});
}

std::vector<Layer> Shadow() { return {{Circle{{0, 0}, 0.98f}, {0, 0, 0, 0.26f}}}; }

std::vector<Layer> Lamp(bool lit) {
  // Both states share the radii 0.66 and 0.56, so a lamp keeps its size when it switches; the lit
  // one adds a translucent halo beneath.
  if (lit)
    return {{Circle{{0, 0}, 0.98f}, {1.0f, 0.92f, 0.45f, 0.35f}},
            {Circle{{0, 0}, 0.66f}, {0.85f, 0.55f, 0.10f, 1}},
            {Circle{{0, 0}, 0.56f}, {1.0f, 0.93f, 0.55f, 1}},
            {Circle{{-0.18f, 0.2f}, 0.2f}, {1, 1, 1, 0.9f}}};
  return {{Circle{{0, 0}, 0.66f}, {0.42f, 0.27f, 0.10f, 1}},
          {Circle{{0, 0}, 0.56f}, {0.68f, 0.46f, 0.20f, 1}},
          {Circle{{-0.18f, 0.2f}, 0.16f}, {1, 1, 1, 0.35f}}};
}

std::vector<Layer> Art(LuckSpinPiece piece) {
  switch (piece) {
    case LuckSpinPiece::Face: return Face();
    case LuckSpinPiece::Frame: return Frame();
    case LuckSpinPiece::Gloss: return Gloss();
    case LuckSpinPiece::Hub: return Hub();
    case LuckSpinPiece::Pointer: return Pointer();
    case LuckSpinPiece::Shadow: return Shadow();
    case LuckSpinPiece::LampLit: return Lamp(true);
    case LuckSpinPiece::LampDark: return Lamp(false);
  }
  // Reached only by a value outside the enum; the empty list paints a transparent picture.
  return {};
}

}  // namespace

LuckSpinArt& LuckSpinArt::Of(engine::Engine& engine) {
  if (auto* art = engine.FindSystem<LuckSpinArt>()) return *art;
  return engine.AddSystem<LuckSpinArt>();
}

const engine::Sprite& LuckSpinArt::Get(LuckSpinPiece piece, int pixels) {
  // The size is part of the key, so one piece asked for at two sizes is painted and kept twice.
  // Entries are never removed, which keeps returned references valid.
  const auto key = std::make_pair(piece, pixels);
  auto it = painted_.find(key);
  if (it == painted_.end())
    it = painted_.emplace(key, engine::Sprite{.texture = engine::Texture::CreateForDrawing(icon_art::Paint(Art(piece), pixels))}).first;
  return it->second;
}

void LuckSpinPicture::DrawUi(engine::Painter& painter, const engine::ui::UiNode& node) {
  // A sprite that is already set is left alone, so changing piece or pixels after the first draw
  // has no effect.
  if (!sprite()) setSprite(LuckSpinArt::Of(engine()).Get(piece, pixels));
  Image::DrawUi(painter, node);
}

}  // namespace boltbox
