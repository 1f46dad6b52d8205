#include "game/gameplay/board_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "game/gameplay/level_builder.h"
#include "platform/anim/skeleton_renderer.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/painter.h"
#include "platform/store/preference_store.h"

namespace boltbox {

namespace {

using engine::Color;
using engine::Vec2;
using engine::anim::Attachment;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kCornerRadius = 0.14f;
constexpr float kRimWidth = 0.06f;
constexpr float kHoleRimRadius = 0.34f;
constexpr float kHoleRadius = 0.26f;
constexpr float kSlotIconRadius = 0.24f;
constexpr Color kOutline{0.1f, 0.1f, 0.13f, 1};
constexpr Color kMarkFill{1, 1, 1, 0.94f};
constexpr Color kSocketColor{0.09f, 0.1f, 0.13f, 0.55f};
constexpr Color kSocketRimColor{1, 1, 1, 0.18f};
constexpr Color kBadgeColor{1, 1, 1, 0.95f};
constexpr Color kLetterColor{0.08f, 0.08f, 0.1f, 1};

Color Shade(Color c, float factor, float alpha) { return {c.r * factor, c.g * factor, c.b * factor, alpha}; }
Color Lighten(Color c, float t, float alpha) {
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, alpha};
}

Vec2 Normalised(Vec2 v) {
  const float length = v.Length();
  return length > 0 ? v / length : Vec2{};
}

std::vector<Vec2> RegularPolygon(int corners, float radius, float turnDegrees) {
  std::vector<Vec2> points;
  for (int i = 0; i < corners; ++i) {
    const float angle = (turnDegrees + 360.0f * float(i) / float(corners)) * kPi / 180.0f;
    points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return points;
}

std::vector<Vec2> Star(float outer, float inner) {
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float angle = (90.0f + 36.0f * float(i)) * kPi / 180.0f;
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return points;
}

std::vector<Vec2> Diamond(float r) { return {{0, -r}, {r, 0}, {0, r}, {-r, 0}}; }
std::vector<Vec2> Triangle(float r) { return {{-r, -r * 0.75f}, {r, -r * 0.75f}, {0, r}}; }
std::vector<Vec2> Plus(float arm, float half) {
  return {{-half, arm}, {half, arm},   {half, half},   {arm, half},   {arm, -half},  {half, -half},
          {half, -arm}, {-half, -arm}, {-half, -half}, {-arm, -half}, {-arm, half}, {-half, half}};
}

// The head's mark for each shape: white with a dark edge, so it reads on all nine colours.
std::vector<Vec2> MarkOutline(TypeScew type) {
  switch (type) {
    case TypeScew::diamond: return Diamond(0.19f);
    case TypeScew::star: return Star(0.21f, 0.095f);
    case TypeScew::triangle: return Triangle(0.19f);
    case TypeScew::normal: break;
  }
  return Plus(0.17f, 0.05f);
}

std::vector<Attachment> EdgedShape(std::vector<Vec2> points, Color fill, Color edge, float edgeWidth) {
  return {Attachment{engine::PolylineShape{points, edgeWidth, true}, edge},
          Attachment{engine::PolygonShape{std::move(points)}, fill}};
}

// A round badge with the colour's letter, at `at` in the bone's space.
std::vector<Attachment> Badge(ColorScrew color, Vec2 at, float radius) {
  std::vector<Attachment> parts{Attachment{engine::CircleShape{radius + 0.02f}, kLetterColor, at},
                                Attachment{engine::CircleShape{radius}, kBadgeColor, at}};
  const float height = radius * 1.15f;
  for (auto stroke : LetterStrokes(ColorLetter(color))) {
    for (Vec2& p : stroke) p = at + p * height;
    parts.push_back(Attachment{engine::PolylineShape{std::move(stroke), radius * 0.26f, false}, kLetterColor});
  }
  return parts;
}

std::vector<Vec2> Arc(Vec2 centre, Vec2 radii, float fromDegrees, float toDegrees, int steps) {
  std::vector<Vec2> points;
  for (int i = 0; i <= steps; ++i) {
    const float angle = (fromDegrees + (toDegrees - fromDegrees) * float(i) / float(steps)) * kPi / 180.0f;
    points.push_back({centre.x + radii.x * std::cos(angle), centre.y + radii.y * std::sin(angle)});
  }
  return points;
}

engine::anim::SkeletonRenderer* SkeletonArt(engine::GameObject& object) {
  auto* renderer = object.GetComponent<engine::anim::SkeletonRenderer>();
  return renderer ? renderer : object.AddComponent<engine::anim::SkeletonRenderer>();
}

engine::ShapeRenderer* AddShape(engine::GameObject& object, engine::Shape shape, Color color, int order,
                                std::string layer = "Default") {
  auto* renderer = object.AddComponent<engine::ShapeRenderer>();
  renderer->setShape(std::move(shape));
  renderer->setColor(color);
  renderer->setSortingLayerName(std::move(layer));
  renderer->setSortingOrder(order);
  return renderer;
}

}  // namespace

BoardArtStyle BoardArtStyle::FromPreferences(engine::Engine& engine) {
  return {.colorBlindAid = engine.prefs().GetInt(kColorBlindAidKey, 0) == 1};
}

char ColorLetter(ColorScrew color) {
  switch (color) {
    case ColorScrew::blue: return 'B';
    case ColorScrew::cyan: return 'C';
    case ColorScrew::gray: return 'S';
    case ColorScrew::green: return 'G';
    case ColorScrew::orange: return 'O';
    case ColorScrew::pink: return 'P';
    case ColorScrew::red: return 'R';
    case ColorScrew::violet: return 'V';
    case ColorScrew::yellow: return 'Y';
    case ColorScrew::none: break;
  }
  return ' ';
}

std::vector<std::vector<Vec2>> LetterStrokes(char letter) {
  const Vec2 oval{0.32f, 0.5f};
  const std::vector<Vec2> bowl = {{-0.3f, -0.5f}, {-0.3f, 0.5f}, {0.12f, 0.5f}, {0.3f, 0.34f},
                                  {0.3f, 0.16f},  {0.12f, 0},    {-0.3f, 0}};
  switch (letter) {
    case 'R': return {bowl, {{0.02f, 0}, {0.3f, -0.5f}}};
    case 'P': return {bowl};
    case 'B':
      return {{{-0.3f, -0.5f}, {-0.3f, 0.5f}, {0.1f, 0.5f}, {0.26f, 0.37f}, {0.26f, 0.13f}, {0.1f, 0}, {-0.3f, 0}},
              {{0.1f, 0}, {0.3f, -0.13f}, {0.3f, -0.37f}, {0.12f, -0.5f}, {-0.3f, -0.5f}}};
    case 'O': return {Arc({}, oval, 0, 360, 20)};
    case 'C': return {Arc({}, oval, 45, 315, 16)};
    case 'G': {
      std::vector<Vec2> g = Arc({}, oval, 45, 360, 18);
      g.push_back({0.04f, 0});
      return {g};
    }
    case 'Y': return {{{-0.3f, 0.5f}, {0, 0.04f}, {0.3f, 0.5f}}, {{0, 0.04f}, {0, -0.5f}}};
    case 'V': return {{{-0.3f, 0.5f}, {0, -0.5f}, {0.3f, 0.5f}}};
    case 'S':
      return {{{0.3f, 0.36f}, {0.14f, 0.5f}, {-0.14f, 0.5f}, {-0.3f, 0.36f}, {-0.3f, 0.16f}, {-0.14f, 0.03f},
               {0.14f, -0.03f}, {0.3f, -0.16f}, {0.3f, -0.36f}, {0.14f, -0.5f}, {-0.14f, -0.5f}, {-0.3f, -0.36f}}};
    default: return {};
  }
}

std::vector<Vec2> RoundCorners(const std::vector<Vec2>& outline, float radius) {
  const std::size_t n = outline.size();
  if (n < 3 || radius <= 0) return outline;
  std::vector<Vec2> rounded;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 p = outline[i];
    const Vec2 before = outline[(i + n - 1) % n];
    const Vec2 after = outline[(i + 1) % n];
    const Vec2 u = Normalised(before - p);
    const Vec2 v = Normalised(after - p);
    const float cosine = std::clamp(u.x * v.x + u.y * v.y, -1.0f, 1.0f);
    const float half = std::acos(cosine) / 2;
    // Straight-through points and needle tips keep their vertex.
    if (half < 0.05f || half > kPi / 2 - 0.02f) {
      rounded.push_back(p);
      continue;
    }
    float distance = radius / std::tan(half);
    const float room = 0.45f * std::min((before - p).Length(), (after - p).Length());
    distance = std::min(distance, room);
    const float r = distance * std::tan(half);
    const Vec2 bisector = Normalised(u + v);
    const Vec2 centre = p + bisector * (r / std::sin(half));
    const Vec2 from = p + u * distance;
    const Vec2 to = p + v * distance;
    const float a0 = std::atan2(from.y - centre.y, from.x - centre.x);
    float sweep = std::atan2(to.y - centre.y, to.x - centre.x) - a0;
    while (sweep > kPi) sweep -= 2 * kPi;
    while (sweep < -kPi) sweep += 2 * kPi;
    const int steps = std::max(2, int(std::ceil(std::abs(sweep) / (kPi / 12))));
    for (int s = 0; s <= steps; ++s) {
      const float a = a0 + sweep * float(s) / float(steps);
      rounded.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
  }
  return rounded;
}

std::vector<engine::Shape> SlotIcons() {
  const float r = kSlotIconRadius;
  return {
      engine::CircleShape{r},
      engine::PolygonShape{Diamond(r)},
      engine::PolygonShape{Star(r, r * 0.45f)},
      engine::PolygonShape{Triangle(r)},
  };
}

void PlateDetail::Draw(engine::Painter& painter) {
  painter.setTransform(painter.transform() * LocalToWorld());
  painter.StrokePolyline(outline, kRimWidth, rimColor, true);
  for (const Vec2& hole : holes) {
    painter.FillCircle(hole, kHoleRimRadius, {0, 0, 0, 0.22f});
    painter.FillCircle(hole, kHoleRadius, {0.05f, 0.05f, 0.07f, 0.6f});
  }
}

void DressPlate(engine::GameObject& sprite, const std::vector<Vec2>& outline, Color color,
                const std::vector<Vec2>& holes) {
  const std::vector<Vec2> rounded = RoundCorners(outline, kCornerRadius);
  auto* fill = sprite.GetComponent<engine::ShapeRenderer>();
  if (fill) fill->setShape(engine::PolygonShape{rounded});
  auto* detail = sprite.AddComponent<PlateDetail>();
  detail->outline = rounded;
  detail->holes = holes;
  detail->rimColor = Shade(color, 0.62f, 0.9f);
  if (fill) detail->setSortingLayerName(fill->sortingLayerName());
  detail->setSortingOrder(PlateDetail::kOrder);
}

void DressScrew(engine::GameObject& body, engine::GameObject& head, ColorScrew color, TypeScew type,
                const BoardArtStyle& style) {
  auto* art = SkeletonArt(body);
  const Color fill = DrawColor(color);
  art->SetAttachments("head", {
                                  Attachment{engine::CircleShape{0.3f}, Shade(fill, 0.55f, 1)},
                                  Attachment{engine::CircleShape{0.262f}, fill},
                                  Attachment{engine::CircleShape{0.19f}, Lighten(fill, 0.35f, 0.45f), {-0.035f, 0.045f}},
                              });
  art->SetAttachments("mark", EdgedShape(MarkOutline(type), kMarkFill, kOutline, 0.045f));
  if (style.colorBlindAid) art->SetAttachments("badge", Badge(color, {0.2f, -0.2f}, 0.115f));
  if (auto* plain = head.GetComponent<engine::ShapeRenderer>()) plain->setEnabled(false);
}

void DressBox(engine::GameObject& box, float width, ColorScrew color, const BoardArtStyle& style) {
  auto* art = SkeletonArt(box);
  const Color fill = DrawColor(color);
  constexpr float kHeight = 0.9f;
  art->SetAttachments("body", {
                                  Attachment{engine::RoundedRectShape{{width, kHeight}, 0.17f}, Shade(fill, 0.55f, 1)},
                                  Attachment{engine::RoundedRectShape{{width - 0.08f, kHeight - 0.08f}, 0.14f}, fill},
                                  Attachment{engine::RoundedRectShape{{width - 0.3f, 0.12f}, 0.06f},
                                             Lighten(fill, 0.45f, 0.55f), {0, kHeight / 2 - 0.13f}},
                              });
  if (style.colorBlindAid) art->SetAttachments("badge", Badge(color, {-width / 2 + 0.17f, 0.25f}, 0.11f));
}

void DressBoxSlot(engine::GameObject& slot) {
  auto* socket = engine::GameObject::Create("Socket", &slot.transform());
  AddShape(*socket, engine::CircleShape{kSlotIconRadius + 0.07f}, kSocketColor, 1);
  if (auto* icon = slot.GetComponent<engine::ShapeRenderer>()) icon->setSortingOrder(2);
}

void DressLid(engine::GameObject& cover, float width, ColorScrew color) {
  const Color fill = DrawColor(color);
  if (auto* lid = cover.GetComponent<engine::ShapeRenderer>()) lid->setColor(Shade(fill, 0.8f, 1));
  auto* handle = engine::GameObject::Create("Handle", &cover.transform());
  AddShape(*handle, engine::RoundedRectShape{{std::min(1.2f, width * 0.5f), 0.16f}, 0.08f}, Shade(fill, 0.5f, 1), 6);
  auto* shine = engine::GameObject::Create("Shine", &cover.transform());
  shine->transform().setLocalPosition({0, 0.3f, 0});
  AddShape(*shine, engine::RoundedRectShape{{width - 0.35f, 0.1f}, 0.05f}, Lighten(fill, 0.5f, 0.5f), 6);
}

void DressHoldingSlot(engine::GameObject& slot) {
  auto* rim = engine::GameObject::Create("Rim", &slot.transform());
  AddShape(*rim, engine::PolylineShape{RegularPolygon(28, kSlotIconRadius + 0.085f, 0), 0.04f, true},
           kSocketRimColor, 1);
}

}  // namespace boltbox
