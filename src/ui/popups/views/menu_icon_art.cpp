/*
 * Composes the menu icons from simple shapes, one function per icon, with MenuIconArt choosing
 * among them. The usual pattern is to collect the parts that form the silhouette, pass them
 * through Outlined so one ink line surrounds them all, and append the inner details with Then so
 * that those get no ink. Coordinates lie in the square from -1 to 1 with y up, and later layers
 * hide earlier ones, so the order of parts decides what appears in front.
 */
#include <array>
#include <cmath>

#include "ui/popups/views/icon_shapes.h"

namespace boltbox::icon_art {
namespace {

using engine::Color;
using engine::Vec2;

// Angles are counter-clockwise from the right, measured around the given centre.
Vec2 At(float degrees, float radius, Vec2 center = {}) {
  const float r = degrees * engine::kDegToRad;
  return center + Vec2{std::cos(r), std::sin(r)} * radius;
}

// An arc as a chain of short round-ended bars.
std::vector<Layer> Arc(Vec2 center, float radius, float fromDegrees, float toDegrees, float thickness, Color color) {
  // Neighbouring bars share an end point and their round ends fill the joint. From -45 to 45
  // degrees, each of the five spans 18. The thickness is the bars' radius, so the stroke is twice
  // as wide.
  constexpr int kPieces = 5;
  std::vector<Layer> arc;
  for (int i = 0; i < kPieces; ++i) {
    const float a = fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / kPieces;
    const float b = fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i + 1) / kPieces;
    arc.push_back({Capsule{At(a, radius, center), At(b, radius, center), thickness}, color});
  }
  return arc;
}

std::vector<Layer> Zigzag(float x, float width, Color color) {
  std::vector<Layer> zig;
  // Five heights make four bars. Even bars run from x to x + width and odd ones back, so each
  // starts where the last ended; x = -0.74 with width 0.16 swings between -0.74 and -0.58.
  const std::array<float, 5> ys{0.36f, 0.18f, 0, -0.18f, -0.36f};
  for (std::size_t i = 0; i + 1 < ys.size(); ++i)
    zig.push_back({Capsule{{x + (i % 2 == 0 ? 0 : width), ys[i]}, {x + (i % 2 == 0 ? width : 0), ys[i + 1]}, 0.05f}, color});
  return zig;
}

std::vector<Layer> Gear() {
  constexpr Color kSteel{0.80f, 0.83f, 0.90f, 1};
  std::vector<Layer> parts;
  // Eight teeth stand 45 degrees apart, each box turned by its own angle so that it points
  // outwards. They start at about 0.53 from the centre, inside the disc of 0.62 drawn next, so no
  // gap shows at their roots.
  for (int i = 0; i < 8; ++i)
    parts.push_back({Box{At(i * 45.0f, 0.7f), {0.17f, 0.16f}, 0.05f, i * 45.0f}, kSteel});
  parts.push_back({Circle{{0, 0}, 0.62f}, kSteel});
  return Then(Outlined(parts), {{Circle{{-0.16f, 0.2f}, 0.36f}, {0.90f, 0.92f, 0.97f, 1}},
                                {Circle{{0, 0}, 0.25f}, {0.23f, 0.25f, 0.36f, 1}}});
}

// Both heads, both stems and the beam are outlined as one group, so no ink is drawn across the
// places where they overlap.
std::vector<Layer> Music() {
  constexpr Color kViolet{0.60f, 0.40f, 0.92f, 1};
  return Then(Outlined({{Circle{{-0.42f, -0.5f}, 0.25f}, kViolet},
                        {Circle{{0.42f, -0.32f}, 0.25f}, kViolet},
                        {Capsule{{-0.21f, -0.48f}, {-0.21f, 0.6f}, 0.07f}, kViolet},
                        {Capsule{{0.63f, -0.3f}, {0.63f, 0.78f}, 0.07f}, kViolet},
                        {Polygon{{{-0.28f, 0.46f}, {0.7f, 0.64f}, {0.7f, 0.9f}, {-0.28f, 0.72f}}}, kViolet}}),
              {{Circle{{-0.5f, -0.42f}, 0.07f}, {1, 1, 1, 0.6f}}, {Circle{{0.34f, -0.24f}, 0.07f}, {1, 1, 1, 0.6f}}});
}

std::vector<Layer> Sound() {
  constexpr Color kOrange{1.0f, 0.62f, 0.2f, 1};
  std::vector<Layer> parts{{Box{{-0.5f, 0}, {0.2f, 0.26f}, 0.05f}, kOrange},
                           {Polygon{{{-0.36f, 0.26f}, {0.08f, 0.64f}, {0.08f, -0.64f}, {-0.36f, -0.26f}}}, kOrange}};
  // The waves join the parts before Outlined is called, so they get ink as well. The inner one
  // ends at 0.45 and the outer one begins at 0.59, so their 0.07 outlines just meet at 0.52; a
  // smaller gap or thicker stroke would make a wave cover the ink between them.
  parts = Then(parts, Arc({0.06f, 0}, 0.38f, -45, 45, 0.07f, kOrange));
  parts = Then(parts, Arc({0.06f, 0}, 0.66f, -48, 48, 0.07f, kOrange));
  return Outlined(parts);
}

std::vector<Layer> Vibrate() {
  constexpr Color kTeal{0.2f, 0.72f, 0.8f, 1};
  std::vector<Layer> parts{{Box{{0, 0}, {0.34f, 0.62f}, 0.12f}, kTeal}};
  parts = Then(parts, Zigzag(-0.74f, 0.16f, kTeal));
  // Swings between 0.58 and 0.74, the same distance from the centre as the zigzag on the left.
  parts = Then(parts, Zigzag(0.58f, 0.16f, kTeal));
  return Then(Outlined(parts), {{Box{{0, 0.05f}, {0.23f, 0.42f}, 0.06f}, {0.85f, 0.97f, 1.0f, 1}},
                                {Circle{{0, -0.49f}, 0.05f}, {0.85f, 0.97f, 1.0f, 1}}});
}

// Only the board is inked. The pale circle stands for the thumb hole but is opaque, so whatever
// lies behind the icon does not show through it.
std::vector<Layer> Palette() {
  return Then(Outlined({{Circle{{0, 0}, 0.84f}, {0.94f, 0.80f, 0.58f, 1}}}),
              {{Circle{{0.34f, -0.4f}, 0.17f}, {0.99f, 0.96f, 0.91f, 1}},
               {Circle{{-0.36f, 0.34f}, 0.18f}, {0.90f, 0.22f, 0.2f, 1}},
               {Circle{{0.1f, 0.5f}, 0.18f}, {1.0f, 0.85f, 0.2f, 1}},
               {Circle{{0.5f, 0.18f}, 0.18f}, {0.3f, 0.78f, 0.36f, 1}},
               {Circle{{-0.48f, -0.18f}, 0.18f}, {0.22f, 0.46f, 0.95f, 1}}});
}

// The chimney comes first so that the roof, added last, hides its lower end; the roof also covers
// the top of the walls.
std::vector<Layer> House() {
  constexpr Color kRoof{0.93f, 0.38f, 0.32f, 1};
  return Then(Outlined({{Box{{0.48f, 0.5f}, {0.1f, 0.22f}, 0.03f}, kRoof},
                        {Box{{0, -0.38f}, {0.64f, 0.5f}, 0.06f}, {0.99f, 0.93f, 0.80f, 1}},
                        {Polygon{{{-0.92f, 0.04f}, {0, 0.86f}, {0.92f, 0.04f}}}, kRoof}}),
              {{Box{{0, -0.56f}, {0.18f, 0.32f}, 0.08f}, {0.70f, 0.45f, 0.25f, 1}},
               {Box{{0.38f, -0.2f}, {0.12f, 0.12f}, 0.03f}, {0.55f, 0.80f, 0.98f, 1}},
               {Box{{-0.38f, -0.2f}, {0.12f, 0.12f}, 0.03f}, {0.55f, 0.80f, 0.98f, 1}}});
}

// The handle is a whole ring drawn before the bag, whose top edge at 0.28 hides the lower part of
// it.
std::vector<Layer> Shop() {
  constexpr Color kBag{1.0f, 0.6f, 0.22f, 1}, kBand{0.86f, 0.44f, 0.12f, 1};
  return Then(Outlined({{Ring{{0, 0.32f}, 0.32f, 0.07f}, kBand}, {Box{{0, -0.28f}, {0.74f, 0.56f}, 0.14f}, kBag}}),
              {{Box{{0, 0.16f}, {0.74f, 0.08f}}, kBand},
               {Circle{{0, -0.34f}, 0.24f}, kDarkGold},
               {Circle{{0, -0.34f}, 0.19f}, kGold},
               {Box{{0, -0.34f}, {0.05f, 0.12f}, 0.03f}, kDarkGold}});
}

// The handles are whole rings too, placed before the cup so that it covers their inner sides.
std::vector<Layer> Trophy() {
  return Then(Outlined({{Ring{{-0.6f, 0.42f}, 0.22f, 0.07f}, kGold},
                        {Ring{{0.6f, 0.42f}, 0.22f, 0.07f}, kGold},
                        {Polygon{{{-0.6f, 0.78f}, {0.6f, 0.78f}, {0.44f, 0.06f}, {0.12f, -0.16f}, {-0.12f, -0.16f}, {-0.44f, 0.06f}}}, kGold},
                        {Box{{0, -0.36f}, {0.1f, 0.24f}}, kDarkGold},
                        {Box{{0, -0.72f}, {0.46f, 0.14f}, 0.05f}, kDarkGold}}),
              {{StarPoints({0, 0.36f}, 5, 0.22f, 0.1f), kWhite}, {Capsule{{-0.36f, 0.66f}, {-0.3f, 0.3f}, 0.05f}, {1, 1, 1, 0.55f}}});
}

std::vector<Layer> Wheel() {
  const std::array<Color, 8> colors{{{0.92f, 0.3f, 0.3f, 1}, {1.0f, 0.84f, 0.25f, 1}, {0.25f, 0.5f, 0.95f, 1}, {0.32f, 0.78f, 0.38f, 1},
                                     {1.0f, 0.58f, 0.2f, 1}, {0.62f, 0.38f, 0.92f, 1}, {0.24f, 0.8f, 0.86f, 1}, {1.0f, 0.5f, 0.75f, 1}}};
  std::vector<Layer> wedges;
  for (int i = 0; i < 8; ++i) {
    // Wedges run counter-clockwise from the top: the first spans 90 to 135 degrees.
    const float from = 90 + i * 45.0f;
    // The extra point halfway keeps the straight outer edges at least 0.78 from the centre,
    // beneath the rim ring that starts at 0.76. With the two end points alone they would dip to
    // about 0.74 and let the gold disc show through.
    wedges.push_back({Polygon{{{0, 0}, At(from, 0.8f), At(from + 22.5f, 0.8f), At(from + 45, 0.8f)}}, colors[i]});
  }
  return Then(Outlined({{Circle{{0, 0}, 0.86f}, kGold}}),
              Then(wedges, {{Ring{{0, 0}, 0.82f, 0.06f}, kDarkGold},
                            {Circle{{0, 0}, 0.17f}, kWhite},
                            {Circle{{0, 0}, 0.08f}, kDarkGold}}));
}

// The body's top edge at 0.18 cuts across the ring, leaving only its upper part visible as the
// shackle.
std::vector<Layer> Lock() {
  return Then(Outlined({{Ring{{0, 0.24f}, 0.34f, 0.1f}, {0.62f, 0.66f, 0.74f, 1}}, {Box{{0, -0.3f}, {0.6f, 0.48f}, 0.14f}, kGold}}),
              {{Circle{{0, -0.22f}, 0.12f}, kInk}, {Box{{0, -0.42f}, {0.05f, 0.14f}}, kInk}});
}

}  // namespace

std::vector<Layer> MenuIconArt(ViewIcon icon) {
  switch (icon) {
    // The star's tip rises 0.9 above its centre while its lowest points fall only about 0.73
    // below, so the small shift down balances it in the square.
    case ViewIcon::StarEmpty:
      return Then(Outlined({{StarPoints({0, -0.04f}, 5, 0.9f, 0.4f), {0.76f, 0.74f, 0.84f, 1}}}),
                  {{StarPoints({0, -0.04f}, 5, 0.5f, 0.22f), {0.86f, 0.84f, 0.91f, 1}}});
    case ViewIcon::Gear: return Gear();
    case ViewIcon::Music: return Music();
    case ViewIcon::Sound: return Sound();
    case ViewIcon::Vibrate: return Vibrate();
    case ViewIcon::Palette: return Palette();
    case ViewIcon::House: return House();
    case ViewIcon::Shop: return Shop();
    case ViewIcon::Trophy: return Trophy();
    case ViewIcon::Wheel: return Wheel();
    case ViewIcon::Lock: return Lock();
    // An icon not drawn here gives an empty list, which would paint as a transparent square.
    default: return {};
  }
}

}  // namespace boltbox::icon_art
