/*
 * Describes icons as lists of coloured shapes, paints them at a requested pixel size and caches
 * the resulting sprites. A request looks in its cache first; on a miss the shape list is built,
 * painted and uploaded as a texture, and the entry then stays for the life of the object. Plain
 * icons, muted icons and word banners have separate caches, and icon paths are resolved by their
 * last component before going through the plain cache. Shape coordinates run roughly from -1 to 1
 * with y pointing up, so the same art serves every size.
 */
#include "ui/popups/views/view_icons.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/texture.h"
#include "ui/popups/views/icon_raster.h"
#include "ui/popups/views/icon_shapes.h"
#include "ui/popups/views/text_picture.h"

namespace boltbox {
namespace {

using engine::Color;
using engine::Vec2;
using namespace icon_art;

// Two lobes and the point below them, its sides tangent to the lobes.
std::vector<Layer> Heart(Color fill, Color shine) {
  // The tip and the lobe centre are about 1.234 apart, so a tangent from the tip has length
  // sqrt(1.522 - 0.2025), about 1.149, and leaves the centre line by asin(0.45 / 1.234), about
  // 21.4 degrees. It touches the right lobe near (0.76, 0.04), and the left side mirrors that
  // point. Working it out from the constants keeps the sides smooth when a lobe or the tip is
  // moved.
  constexpr Vec2 kLobe{0.42f, 0.34f};
  constexpr float kRadius = 0.45f;
  constexpr Vec2 kTip{0, -0.82f};
  const Vec2 toLobe = kLobe - kTip;
  const float reach = std::sqrt(Vec2::Dot(toLobe, toLobe) - kRadius * kRadius);
  const Vec2 side = engine::Rotate(toLobe / toLobe.Length(), -std::asin(kRadius / toLobe.Length()) * engine::kRadToDeg) * reach;
  const Vec2 touch = kTip + side;
  return Then(Outlined({{Circle{{-kLobe.x, kLobe.y}, kRadius}, fill},
                        {Circle{kLobe, kRadius}, fill},
                        {Polygon{{kTip, touch, kLobe, {-kLobe.x, kLobe.y}, {-touch.x, touch.y}}}, fill}}),
              {{Circle{{-0.46f, 0.5f}, 0.14f}, shine}});
}

// Both flames join a round base to a pointed top. The outer polygon starts 0.12 above its circle's
// centre, where the circle is sqrt(0.54² - 0.12²), about 0.53, wide to each side, so its lower
// corners land on the curve without a step. The inner pair meets the same way at 0.29. Changing a
// radius means changing those corners too.
std::vector<Layer> FlameParts(Color outer, Color inner) {
  return Then(Outlined({{Circle{{0, -0.34f}, 0.54f}, outer},
                        {Polygon{{{-0.53f, -0.22f}, {0.53f, -0.22f}, {0.32f, 0.42f}, {0.06f, 0.92f}, {-0.26f, 0.52f}}}, outer}}),
              {{Circle{{0, -0.44f}, 0.3f}, inner}, {Polygon{{{-0.29f, -0.38f}, {0.29f, -0.38f}, {0.05f, 0.3f}}}, inner}});
}

// Sizes scale with the radius, but the 0.02 lift of the face is fixed, so it shows relatively more
// on a small coin. The dark disc comes first and the smaller gold one leaves a rim of it visible.
std::vector<Layer> CoinAt(Vec2 center, float radius) {
  return {{Circle{center, radius}, kDarkGold},
          {Circle{center + Vec2{0, 0.02f}, radius * 0.84f}, kGold},
          {Ring{center + Vec2{0, 0.02f}, radius * 0.62f, radius * 0.06f}, kDarkGold},
          {Circle{center + Vec2{-0.4f, 0.42f} * radius, radius * 0.15f}, {1, 1, 1, 0.7f}}};
}

std::vector<Layer> Art(ViewIcon icon) {
  switch (icon) {
    case ViewIcon::Coin:
      return {{Circle{{0, 0}, 0.92f}, kDarkGold},
              {Circle{{0, 0}, 0.78f}, kGold},
              {Ring{{0, 0}, 0.6f, 0.05f}, kDarkGold},
              {Box{{0, 0}, {0.13f, 0.36f}, 0.1f}, kDarkGold},
              {Circle{{-0.38f, 0.38f}, 0.13f}, {1, 1, 1, 0.7f}}};
    case ViewIcon::Heart:
      return Heart({0.93f, 0.22f, 0.32f, 1}, {1, 1, 1, 0.55f});
    case ViewIcon::HeartFull:
      // Reuses the plain heart's geometry with brighter colours, so the two hearts line up exactly
      // when one replaces the other.
      return Then(Heart({1.0f, 0.36f, 0.48f, 1}, {1, 1, 1, 0.8f}), {{StarPoints({0.42f, 0.36f}, 4, 0.26f, 0.07f), kWhite}});
    case ViewIcon::Video:
      return Then(Outlined({{Box{{0, 0}, {0.9f, 0.66f}, 0.28f}, {0.50f, 0.28f, 0.85f, 1}}}),
                  {{Polygon{{{-0.22f, 0.36f}, {-0.22f, -0.36f}, {0.42f, 0}}}, kWhite}});
    case ViewIcon::Cross:
      return Outlined({{Capsule{{-0.55f, -0.55f}, {0.55f, 0.55f}, 0.16f}, kWhite},
                       {Capsule{{-0.55f, 0.55f}, {0.55f, -0.55f}, 0.16f}, kWhite}});
    case ViewIcon::Star:
      return Then(Outlined({{StarPoints({0, -0.04f}, 5, 0.9f, 0.4f), kGold}}),
                  {{StarPoints({0, -0.04f}, 5, 0.5f, 0.22f), {1.0f, 0.9f, 0.5f, 1}}});
    case ViewIcon::Flame:
      return FlameParts({1.0f, 0.50f, 0.12f, 1}, {1.0f, 0.86f, 0.28f, 1});
    case ViewIcon::FlameOut:
      // The same silhouette as the lit flame in greys. The crack is three strokes, each starting
      // where the one before ends; move a shared point in both strokes or the crack breaks apart.
      return Then(FlameParts({0.60f, 0.60f, 0.66f, 1}, {0.78f, 0.78f, 0.82f, 1}),
                  {{Capsule{{0.06f, 0.62f}, {-0.1f, 0.12f}, 0.05f}, kInk},
                   {Capsule{{-0.1f, 0.12f}, {0.12f, -0.22f}, 0.05f}, kInk},
                   {Capsule{{0.12f, -0.22f}, {-0.04f, -0.62f}, 0.05f}, kInk}});
    case ViewIcon::Warning:
      return Then(Outlined({{Polygon{{{0, 0.8f}, {0.86f, -0.7f}, {-0.86f, -0.7f}}}, {0.92f, 0.2f, 0.22f, 1}, 0.06f}}),
                  {{Capsule{{0, 0.36f}, {0, -0.18f}, 0.1f}, kWhite}, {Circle{{0, -0.46f}, 0.1f}, kWhite}});
    case ViewIcon::FullRow: {
      std::vector<Layer> row = Outlined({{Box{{0, -0.1f}, {0.9f, 0.42f}, 0.22f}, {0.30f, 0.33f, 0.40f, 1}}});
      const std::array<Color, 5> screws{{{0.9f, 0.25f, 0.25f, 1}, {0.25f, 0.5f, 0.95f, 1}, {1.0f, 0.82f, 0.2f, 1},
                                         {0.3f, 0.8f, 0.4f, 1}, {0.65f, 0.35f, 0.9f, 1}}};
      // Screws sit at x = -0.66, -0.33, 0, 0.33 and 0.66. With a radius of 0.14 they leave gaps of
      // 0.05 and end at 0.80, inside the tray's 0.9 half-width; a sixth at this spacing would fall
      // outside it.
      for (std::size_t i = 0; i < screws.size(); ++i) {
        const Vec2 at{-0.66f + 0.33f * static_cast<float>(i), -0.1f};
        row.push_back({Circle{at, 0.14f}, screws[i]});
        row.push_back({Capsule{at - Vec2{0.07f, 0}, at + Vec2{0.07f, 0}, 0.025f}, {0, 0, 0, 0.45f}});
      }
      // Full: a warning badge on the tray's corner.
      return Then(row, Then(Outlined({{Circle{{0.62f, 0.5f}, 0.26f}, {0.92f, 0.2f, 0.22f, 1}}}),
                            {{Capsule{{0.62f, 0.62f}, {0.62f, 0.47f}, 0.05f}, kWhite}, {Circle{{0.62f, 0.36f}, 0.05f}, kWhite}}));
    }
    case ViewIcon::Gift: {
      constexpr Color kRed{0.9f, 0.26f, 0.3f, 1}, kRibbon{1.0f, 0.82f, 0.25f, 1};
      // The vertical ribbon comes after the outlined group, so it crosses both box and lid. It
      // spans y from -0.84 to 0.56: just inside the box's bottom edge at -0.86, and high enough to
      // cover the point at 0.4 where the two bow loops meet.
      return Then(Outlined({{Capsule{{0, 0.4f}, {-0.38f, 0.7f}, 0.13f}, kRibbon},
                            {Capsule{{0, 0.4f}, {0.38f, 0.7f}, 0.13f}, kRibbon},
                            {Box{{0, -0.32f}, {0.72f, 0.54f}, 0.08f}, kRed},
                            {Box{{0, 0.28f}, {0.84f, 0.16f}, 0.06f}, {0.78f, 0.18f, 0.22f, 1}}}),
                  {{Box{{0, -0.14f}, {0.14f, 0.7f}}, kRibbon}});
    }
    case ViewIcon::Hole:
      // The plate is shifted down and left so that it and the plus badge fill the square evenly:
      // the plate reaches -0.90 and the badge 0.90 on both axes.
      return Then(Outlined({{Circle{{-0.08f, -0.08f}, 0.82f}, {0.62f, 0.66f, 0.74f, 1}}}),
                  Then({{Circle{{-0.08f, -0.08f}, 0.48f}, {0.16f, 0.18f, 0.24f, 1}},
                        {Ring{{-0.08f, -0.08f}, 0.48f, 0.04f}, {0.85f, 0.88f, 0.92f, 1}}},
                       Then(Outlined({{Circle{{0.58f, 0.58f}, 0.32f}, {0.3f, 0.78f, 0.4f, 1}}}),
                            {{Capsule{{0.58f, 0.43f}, {0.58f, 0.73f}, 0.06f}, kWhite},
                             {Capsule{{0.43f, 0.58f}, {0.73f, 0.58f}, 0.06f}, kWhite}})));
    case ViewIcon::Hammer:
      // The handle rises at atan(0.92 / 0.84), about 47.6 degrees, so the head is turned by 47.6 -
      // 90 = -42.4 to lie square across it. Both head boxes need the same angle, and a change to
      // the handle's ends changes it.
      return Outlined({{Capsule{{-0.62f, -0.7f}, {0.22f, 0.22f}, 0.13f}, {0.62f, 0.40f, 0.22f, 1}},
                       {Box{{0.28f, 0.3f}, {0.56f, 0.24f}, 0.08f, -42.4f}, {0.58f, 0.62f, 0.70f, 1}},
                       {Box{{0.28f, 0.3f}, {0.14f, 0.25f}, 0.03f, -42.4f}, {0.44f, 0.47f, 0.55f, 1}}});
    case ViewIcon::ToolBox:
      return Then(Outlined({{Capsule{{-0.34f, 0.5f}, {0.34f, 0.5f}, 0.09f}, {0.3f, 0.3f, 0.35f, 1}},
                            {Capsule{{-0.34f, 0.2f}, {-0.34f, 0.5f}, 0.09f}, {0.3f, 0.3f, 0.35f, 1}},
                            {Capsule{{0.34f, 0.2f}, {0.34f, 0.5f}, 0.09f}, {0.3f, 0.3f, 0.35f, 1}},
                            {Box{{0, -0.3f}, {0.88f, 0.5f}, 0.12f}, {0.86f, 0.28f, 0.22f, 1}}}),
                  {{Box{{0, 0.08f}, {0.88f, 0.1f}}, {0.7f, 0.18f, 0.15f, 1}}, {Box{{0, -0.06f}, {0.16f, 0.12f}, 0.04f}, kGold}});
    case ViewIcon::Ice:
      return Then(Outlined({{Box{{0, 0}, {0.8f, 0.8f}, 0.22f}, {0.62f, 0.86f, 0.98f, 1}}}),
                  {{Box{{-0.08f, 0.08f}, {0.56f, 0.56f}, 0.16f}, {0.80f, 0.94f, 1.0f, 1}},
                   {Capsule{{-0.5f, 0.06f}, {-0.14f, 0.5f}, 0.06f}, kWhite},
                   {Capsule{{-0.5f, -0.3f}, {-0.4f, -0.16f}, 0.05f}, kWhite}});
    case ViewIcon::Chain:
      // Each link is outlined on its own, so the right one, outline included, is laid over the
      // finished left one and the two read as separate rings.
      return Then(Outlined({{Ring{{-0.34f, 0}, 0.4f, 0.11f}, {0.55f, 0.58f, 0.64f, 1}}}, 0.05f),
                  Outlined({{Ring{{0.34f, 0}, 0.4f, 0.11f}, {0.72f, 0.75f, 0.80f, 1}}}, 0.05f));
    case ViewIcon::Rope: {
      std::vector<Layer> rope;
      Vec2 previous{-0.72f, 0};
      // Six segments carry x from -0.72 to 0.72. The sine's last argument is 6 * 1.05 = 6.3, just
      // over a full turn, so the rope makes one whole wave and ends almost level with its start.
      for (int i = 1; i <= 6; ++i) {
        const Vec2 next{-0.72f + 0.24f * static_cast<float>(i), 0.26f * std::sin(static_cast<float>(i) * 1.05f)};
        rope.push_back({Capsule{previous, next, 0.1f}, {0.82f, 0.62f, 0.36f, 1}});
        previous = next;
      }
      rope.push_back({Circle{{-0.72f, 0}, 0.2f}, {0.9f, 0.3f, 0.3f, 1}});
      // After the loop `previous` holds the rope's final point, so this end cap follows any change
      // to the wave.
      rope.push_back({Circle{previous, 0.2f}, {0.3f, 0.5f, 0.95f, 1}});
      return Outlined(std::move(rope), 0.05f);
    }
    case ViewIcon::Door:
      return Then(Outlined({{Box{{0, 0}, {0.62f, 0.88f}, 0.1f}, {0.60f, 0.38f, 0.22f, 1}}}),
                  {{Box{{0, 0.42f}, {0.42f, 0.3f}, 0.05f}, {0.50f, 0.30f, 0.17f, 1}},
                   {Box{{0, -0.4f}, {0.42f, 0.34f}, 0.05f}, {0.50f, 0.30f, 0.17f, 1}},
                   {Circle{{0.42f, 0}, 0.09f}, kGold}});
    case ViewIcon::SpecialScrew:
      return Then(Outlined({{Circle{{-0.06f, -0.06f}, 0.8f}, {0.62f, 0.35f, 0.90f, 1}}}),
                  {{Circle{{-0.06f, -0.06f}, 0.6f}, {0.75f, 0.50f, 0.98f, 1}},
                   {Capsule{{-0.4f, -0.06f}, {0.28f, -0.06f}, 0.09f}, {0.30f, 0.15f, 0.45f, 1}},
                   {Capsule{{-0.06f, -0.4f}, {-0.06f, 0.28f}, 0.09f}, {0.30f, 0.15f, 0.45f, 1}},
                   {StarPoints({0.64f, 0.64f}, 4, 0.3f, 0.09f), kWhite}});
    case ViewIcon::Tick:
      return Then(Outlined({{Circle{{0, 0}, 0.84f}, {0.36f, 0.78f, 0.38f, 1}}}),
                  {{Circle{{-0.12f, 0.14f}, 0.62f}, {0.48f, 0.86f, 0.50f, 1}},
                   {Capsule{{-0.42f, 0.02f}, {-0.12f, -0.3f}, 0.12f}, kWhite},
                   {Capsule{{-0.12f, -0.3f}, {0.46f, 0.36f}, 0.12f}, kWhite}});
    case ViewIcon::Rays: {
      std::vector<Layer> rays;
      constexpr int kRays = 12;
      for (int i = 0; i < kRays; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRays;
        // Rays are 30 degrees apart and each spreads 180 / 12 * 0.45 = 6.75 degrees to either
        // side, giving 13.5 degree wedges with 16.5 degree gaps. A factor of 1 would close the
        // gaps into a full disc.
        const float half = std::numbers::pi_v<float> / kRays * 0.45f;
        rays.push_back({Polygon{{{0, 0},
                                 Vec2{std::cos(a - half), std::sin(a - half)} * 0.98f,
                                 Vec2{std::cos(a + half), std::sin(a + half)} * 0.98f}},
                        {1.0f, 0.93f, 0.55f, 0.55f}});
      }
      rays.push_back({Circle{{0, 0}, 0.5f}, {1.0f, 0.95f, 0.7f, 0.45f}});
      return rays;
    }
    case ViewIcon::Sparkle:
      return {{StarPoints({0, 0}, 4, 0.95f, 0.18f), {1, 1, 1, 0.95f}}, {Circle{{0, 0}, 0.2f}, kWhite}};
    case ViewIcon::CoinPile:
      // The largest coin is added last, so it overlaps the two behind it.
      return Outlined(Then(Then(CoinAt({-0.4f, -0.3f}, 0.5f), CoinAt({0.42f, -0.34f}, 0.46f)), CoinAt({0.02f, 0.22f}, 0.58f)),
                      0.05f);
    case ViewIcon::NoAds:
      // The bar's ends lie 0.56 * sqrt(2), about 0.79, from the centre, which puts them within the
      // ring's band at 0.8 so that the sign joins up.
      return Then(Outlined({{Box{{0, 0}, {0.78f, 0.56f}, 0.2f}, {0.58f, 0.64f, 0.76f, 1}}}),
                  {{Polygon{{{-0.18f, 0.28f}, {-0.18f, -0.28f}, {0.3f, 0}}}, kWhite},
                   {Ring{{0, 0}, 0.8f, 0.11f}, {0.92f, 0.2f, 0.22f, 1}},
                   {Capsule{{-0.56f, 0.56f}, {0.56f, -0.56f}, 0.11f}, {0.92f, 0.2f, 0.22f, 1}}});
    case ViewIcon::Calendar:
      return Then(Outlined({{Box{{0, -0.08f}, {0.82f, 0.74f}, 0.18f}, kWhite},
                            {Box{{0, 0.5f}, {0.82f, 0.22f}, 0.12f}, {0.95f, 0.42f, 0.36f, 1}}}),
                  {{Capsule{{-0.42f, 0.62f}, {-0.42f, 0.86f}, 0.08f}, kInk},
                   {Capsule{{0.42f, 0.62f}, {0.42f, 0.86f}, 0.08f}, kInk},
                   {Capsule{{-0.3f, -0.12f}, {-0.08f, -0.36f}, 0.09f}, {0.36f, 0.78f, 0.38f, 1}},
                   {Capsule{{-0.08f, -0.36f}, {0.36f, 0.14f}, 0.09f}, {0.36f, 0.78f, 0.38f, 1}}});
    // The icons from StarEmpty to Lock have no case above and get their art from MenuIconArt. An
    // enumerator added without a case of its own lands there as well.
    default:
      return MenuIconArt(icon);
  }
}

// Names match exactly, including case. Keep the array's count equal to its rows: a larger count
// would add an empty name paired with Coin, the enum's zero value, and a path ending in a slash
// would then match it.
constexpr std::array<std::pair<std::string_view, ViewIcon>, 8> kPathNames{{
    {"Hole", ViewIcon::Hole},
    {"Hammer", ViewIcon::Hammer},
    {"ToolBox", ViewIcon::ToolBox},
    {"Ice", ViewIcon::Ice},
    {"Chain", ViewIcon::Chain},
    {"Rope", ViewIcon::Rope},
    {"Door", ViewIcon::Door},
    {"SpecialScrew", ViewIcon::SpecialScrew},
}};

}  // namespace

// The first call registers the system with the engine and later calls find that same instance, so
// callers share one set of caches.
ViewIcons& ViewIcons::Of(engine::Engine& engine) {
  if (auto* icons = engine.FindSystem<ViewIcons>()) return *icons;
  return engine.AddSystem<ViewIcons>(engine);
}

const engine::Sprite& ViewIcons::Get(ViewIcon icon, int pixels) {
  // The size is part of the key, so one icon at 128 and at 240 pixels is two textures. Entries are
  // never removed and map nodes do not move, so a returned reference stays valid while more icons
  // are painted.
  const auto key = std::make_pair(icon, pixels);
  auto it = painted_.find(key);
  if (it == painted_.end())
    it = painted_.emplace(key, engine::Sprite{.texture = engine::Texture::CreateForDrawing(icon_art::Paint(Art(icon), pixels))}).first;
  return it->second;
}

const engine::Sprite& ViewIcons::GetMuted(ViewIcon icon, int pixels) {
  constexpr Color kToward{0.42f, 0.46f, 0.58f, 1};
  constexpr float kAmount = 0.6f;
  const auto key = std::make_pair(icon, pixels);
  auto it = muted_.find(key);
  if (it == muted_.end()) {
    // Painted afresh from the shapes rather than taken from the plain cache, so muting an icon
    // neither needs nor alters its normal sprite.
    engine::RgbaImage image = icon_art::Paint(Art(icon), pixels);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        engine::Rgba8 p = image.At(x, y);
        const auto toward = [](std::uint8_t c, float target) {
          // Moves each channel 60 % of the way to the target, which is scaled from 0..1 to bytes
          // first. A white pixel's red goes from 255 to 255 + (107.1 - 255) * 0.6, about 166.
          // Alpha is left alone, so the edges stay as soft as before.
          return static_cast<std::uint8_t>(std::lround(c + (target * 255 - c) * kAmount));
        };
        p = {toward(p.r, kToward.r), toward(p.g, kToward.g), toward(p.b, kToward.b), p.a};
        image.Set(x, y, p);
      }
    it = muted_.emplace(key, engine::Sprite{.texture = engine::Texture::CreateForDrawing(std::move(image))}).first;
  }
  return it->second;
}

const std::optional<engine::Sprite>& ViewIcons::Name(const std::string& text) {
  // One soft shadow straight down, thinner than the strokes, so the word reads once; a deep coral
  // that stands out 3:1 from the cream panel.
  constexpr int kPixelSize = 88;
  constexpr int kShadow = 4;
  constexpr Color kCoral{0.85f, 0.28f, 0.23f, 1};
  constexpr Color kShadowInk{0.26f, 0.19f, 0.36f, 0.3f};
  // A text that gives no picture is stored as an empty optional, so asking for it again returns
  // that result without another layout.
  auto it = names_.find(text);
  if (it == names_.end())
    it = names_.emplace(text, TextPicture(engine_, text, kPixelSize, kCoral, kShadowInk, kShadow,
                                          engine::ui::FontFace::Display)).first;
  return it->second;
}

std::optional<engine::Sprite> ViewIcons::ForPath(const std::string& path, int pixels) {
  // Only the part after the last slash counts: "Sprites/Feature/Ice" becomes "Ice", whatever the
  // folders. Without a slash, find_last_of gives npos and adding 1 wraps to 0, so the whole path
  // is the name. The view points into `path` and is used only during this call.
  const std::string_view name = std::string_view(path).substr(path.find_last_of('/') + 1);
  for (const auto& [known, icon] : kPathNames)
    if (name == known) return Get(icon, pixels);
  return std::nullopt;
}

}  // namespace boltbox
