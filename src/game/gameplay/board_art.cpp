/*
 * Builds the look of plates, screws, boxes, slots and lids from coloured vector shapes. The Dress
 * functions work on game objects that already exist: screws and boxes get named skeleton
 * attachments, plates a PlateDetail component, slots and lids extra child objects. For a plate,
 * RoundCorners smooths the outline first and FacingRuns then takes the bevel lines from that
 * result, so the order matters. Shade and Lighten derive the tints from one base colour. What
 * covers what depends on list order inside an attachment set and on sorting orders between
 * objects.
 */
#include "game/gameplay/board_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "game/board/screw.h"
#include "game/gameplay/level_builder.h"
#include "platform/anim/skeleton_renderer.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/look_hash.h"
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
// The rim circle is 0.075 larger than the hole, which leaves a darker ring of that width around
// it.
constexpr float kHoleRimRadius = 0.345f;
constexpr float kHoleRadius = 0.27f;
// With strokes centred on their lines, the rim covers 0.03 inside the outline and the bevel runs
// from 0.03 to 0.08, so the two meet without overlapping.
constexpr float kBevelInset = 0.055f;
constexpr float kBevelWidth = 0.05f;
constexpr float kSlotIconRadius = 0.24f;
constexpr Color kSocketRimColor{1, 1, 1, 0.22f};
constexpr Color kTrayCup{0.06f, 0.07f, 0.14f, 0.9f};
constexpr float kBoxHeight = 0.9f;
// The lid shuts over the screws in the box, which sit on the board's layers.
const std::string kLidLayer{Screw::sortingOut};
constexpr Color kBadgeColor{1, 1, 1, 0.95f};
constexpr Color kLetterColor{0.08f, 0.08f, 0.1f, 1};

// Alpha is set after scaling, so the result has exactly the alpha asked for, whatever the base
// colour carried.
Color Shade(Color c, float factor, float alpha) {
  Color shaded = engine::Scaled(c, factor);
  shaded.a = alpha;
  return shaded;
}
// Moves each channel the fraction t of its way to white: 0.2 with t 0.5 becomes 0.6.
Color Lighten(Color c, float t, float alpha) {
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, alpha};
}

// A zero vector stays zero, so two coinciding outline points cause no division by zero.
Vec2 Normalised(Vec2 v) {
  const float length = v.Length();
  return length > 0 ? v / length : Vec2{};
}

// Ten points 36 degrees apart, starting at the top and alternating between outer and inner radius,
// make five tips.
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
// The base corners lie 1.25 r from the origin, further out than the tip: r 0.19 puts them at about
// 0.24.
std::vector<Vec2> Triangle(float r) { return {{-r, -r * 0.75f}, {r, -r * 0.75f}, {0, r}}; }
// Here half is half the thickness of a bar, so arm 0.165 and half 0.045 give a cross 0.33 wide
// with bars 0.09 thick.
std::vector<Vec2> Plus(float arm, float half) {
  return {{-half, arm}, {half, arm},   {half, half},   {arm, half},   {arm, -half},  {half, -half},
          {half, -arm}, {-half, -arm}, {-half, -half}, {-arm, -half}, {-arm, half}, {-half, half}};
}

// The head's recess for each shape: a cross for normal screws, a diamond, a star, a triangle.
std::vector<Vec2> MarkOutline(TypeScew type) {
  switch (type) {
    case TypeScew::diamond: return Diamond(0.19f);
    case TypeScew::star: return Star(0.21f, 0.095f);
    case TypeScew::triangle: return Triangle(0.19f);
    case TypeScew::normal: break;
  }
  return Plus(0.165f, 0.045f);
}

// A round badge with the colour's letter, at `at` in the bone's space.
std::vector<Attachment> Badge(ColorScrew color, Vec2 at, float radius) {
  std::vector<Attachment> parts{Attachment{engine::CircleShape{radius + 0.02f}, kLetterColor, at},
                                Attachment{engine::CircleShape{radius}, kBadgeColor, at}};
  const float height = radius * 1.15f;
  // Letter points span -0.5 to 0.5 in height, so one multiplication sizes them: radius 0.115 gives
  // a letter about 0.13 tall. The points already include `at`, which is why the stroke's
  // attachment gets no position of its own. A colour without strokes leaves a blank badge.
  for (auto stroke : LetterStrokes(ColorLetter(color))) {
    for (Vec2& p : stroke) p = at + p * height;
    parts.push_back(Attachment{engine::PolylineShape{std::move(stroke), radius * 0.26f, false}, kLetterColor});
  }
  return parts;
}

// Both ends are included, so there are steps + 1 points. A descending range walks clockwise, and a
// full 0 to 360 range repeats its first point, which closes an open polyline.
std::vector<Vec2> Arc(Vec2 centre, Vec2 radii, float fromDegrees, float toDegrees, int steps) {
  std::vector<Vec2> points;
  for (int i = 0; i <= steps; ++i) {
    const float angle = (fromDegrees + (toDegrees - fromDegrees) * float(i) / float(steps)) * kPi / 180.0f;
    points.push_back({centre.x + radii.x * std::cos(angle), centre.y + radii.y * std::sin(angle)});
  }
  return points;
}

// The highlight on a round face lit from the upper left: the face's upper-left rim down to a circle
// moved toward the lower right by `thickness`.
std::vector<Vec2> Crescent(float radius, float thickness) {
  std::vector<Vec2> points = Arc({}, {radius, radius}, 60, 210, 14);
  // The offset lies along the lower-right diagonal: thickness 0.04 moves the inner circle by
  // (0.028, -0.028), about 0.04 in all. Its arc is walked backwards so that the two arcs join into
  // one outline, and points on or beyond the outer radius are dropped to keep the edge from
  // crossing itself.
  const Vec2 inner{thickness * 0.7f, -thickness * 0.7f};
  for (Vec2 p : Arc(inner, {radius, radius}, 205, 65, 14)) {
    if (p.Length() < radius) points.push_back(p);
  }
  return points;
}

// Reuses a renderer that is already there, so attachments set by separate calls end up on the same
// one.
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

// A missing preference reads as 0, and no value but 1 turns the aid on.
BoardArtStyle BoardArtStyle::FromPreferences(engine::Engine& engine) {
  return {.colorBlindAid = engine.prefs().GetInt(kColorBlindAidKey, 0) == 1};
}

// Letters have to differ between colours to be of use, so gray is S while green has G. The blank
// for none has no strokes in LetterStrokes.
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

// Each inner list is one open pen stroke around the origin, y up, roughly 0.6 wide and 1 tall. A
// new letter in ColorLetter needs a case here, or its badge stays blank.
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
      // The arc ends at (0.32, 0), the middle of the right side, and the added point draws the bar
      // inward from there.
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

// Replaces each corner by an arc that touches both of its edges. The radius is an upper limit that
// shrinks where edges are short. Inward corners work as well, because u + v points into the
// smaller angle on either side.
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
    // Rounding can push the dot product slightly past 1, where acos would give NaN; the clamp
    // prevents that.
    const float cosine = std::clamp(u.x * v.x + u.y * v.y, -1.0f, 1.0f);
    const float half = std::acos(cosine) / 2;
    // Straight-through points and needle tips keep their vertex.
    if (half < 0.05f || half > kPi / 2 - 0.02f) {
      rounded.push_back(p);
      continue;
    }
    // Distance from the corner to where the arc touches the edge. A right angle has a half angle
    // of 45 degrees, whose tangent is 1, so radius 0.14 starts the arc 0.14 from the corner.
    float distance = radius / std::tan(half);
    // Each corner may use at most 45 percent of its shorter edge, so the arcs at both ends of an
    // edge cannot meet. An edge of 0.2 allows 0.09, and at a right angle the radius below drops to
    // 0.09 with it.
    const float room = 0.45f * std::min((before - p).Length(), (after - p).Length());
    distance = std::min(distance, room);
    const float r = distance * std::tan(half);
    const Vec2 bisector = Normalised(u + v);
    const Vec2 centre = p + bisector * (r / std::sin(half));
    const Vec2 from = p + u * distance;
    const Vec2 to = p + v * distance;
    const float a0 = std::atan2(from.y - centre.y, from.x - centre.x);
    // The difference of two atan2 angles can be off by a full turn; wrapping it into half a turn
    // either way makes the arc take the short way round.
    float sweep = std::atan2(to.y - centre.y, to.x - centre.x) - a0;
    while (sweep > kPi) sweep -= 2 * kPi;
    while (sweep < -kPi) sweep += 2 * kPi;
    // One step for each 15 degrees begun, at least two: a sweep of 80 degrees takes 6 steps and
    // adds 7 points.
    const int steps = std::max(2, int(std::ceil(std::abs(sweep) / (kPi / 12))));
    for (int s = 0; s <= steps; ++s) {
      const float a = a0 + sweep * float(s) / float(steps);
      rounded.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
  }
  return rounded;
}

// The circle, diamond and star reach exactly kSlotIconRadius, while the triangle's base corners
// reach 1.25 times it, 0.3 instead of 0.24.
std::vector<engine::Shape> SlotIcons() {
  const float r = kSlotIconRadius;
  return {
      engine::CircleShape{r},
      engine::PolygonShape{Diamond(r)},
      engine::PolygonShape{Star(r, r * 0.45f)},
      engine::PolygonShape{Triangle(r)},
  };
}

// The hash has to cover each field DrawFace reads, since it identifies the piece being drawn. A
// field newly used there must be added here, or plates that look different would share one value.
void PlateDetail::Draw(engine::Painter& painter) {
  painter.setTransform(painter.transform() * LocalToWorld());
  engine::LookHash look;
  look.Add(std::span<const Vec2>(outline)).Add(std::span<const Vec2>(holes)).Add(color).Add(rimColor);
  look.Add(bevelLight).Add(bevelShade);
  for (const auto& run : litEdges) look.Add(std::span<const Vec2>(run));
  // The count marks where lit runs end. Without it, runs A lit and B shaded would feed in the same
  // points as A and B both lit.
  look.Add(std::uint64_t{litEdges.size()});
  for (const auto& run : shadedEdges) look.Add(std::span<const Vec2>(run));
  painter.DrawPiece(look.value(), [this](engine::Painter& p) { DrawFace(p); });
}

// Paints from bottom to top: the rim goes over the bevel ends, and the holes go last so that they
// cut through everything else.
void PlateDetail::DrawFace(engine::Painter& painter) const {
  painter.FillPolygon(outline, color);
  for (const auto& run : litEdges) painter.StrokePolyline(run, kBevelWidth, bevelLight, false);
  for (const auto& run : shadedEdges) painter.StrokePolyline(run, kBevelWidth, bevelShade, false);
  painter.StrokePolyline(outline, kRimWidth, rimColor, true);
  for (const Vec2& hole : holes) {
    painter.FillCircle(hole, kHoleRimRadius, Shade(color, 0.5f, 0.55f));
    // Slightly larger and 0.03 lower than the hole, this circle shows as a bright lip up to 0.04
    // wide at the bottom, while its top lies under the dark fill.
    painter.FillCircle(hole + Vec2{0, -0.03f}, kHoleRadius + 0.01f, {1, 1, 1, 0.4f});
    painter.FillCircle(hole, kHoleRadius, {0.07f, 0.06f, 0.1f, 0.82f});
  }
}

// Returns the stretches of outline whose corners face up or down, moved inward by inset, as open
// lines for the bevel. Corners facing sideways belong to neither direction, so vertical sides get
// no bevel.
std::vector<std::vector<Vec2>> FacingRuns(const std::vector<Vec2>& outline, float inset, bool up) {
  const std::size_t n = outline.size();
  std::vector<std::vector<Vec2>> runs;
  if (n < 3) return runs;
  float area = 0;
  // The sign of this doubled area tells the winding: positive is counterclockwise. It flips the
  // normals where needed, so outlines may run either way round.
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  const float outward = area > 0 ? 1.0f : -1.0f;
  // Outward normal at each corner: the mean of its two edges' normals.
  std::vector<Vec2> normals(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 before = Normalised(outline[i] - outline[(i + n - 1) % n]);
    const Vec2 after = Normalised(outline[(i + 1) % n] - outline[i]);
    // Turning an edge direction (x, y) into (y, -x) points outward for counterclockwise outlines:
    // a bottom edge heading right, (1, 0), gives (0, -1), which is down.
    normals[i] = Normalised(Vec2{before.y + after.y, -(before.x + after.x)} * outward);
  }
  // For a unit normal, 0.35 means a tilt of about 20 degrees or more from the horizontal.
  const auto facing = [&](std::size_t i) { return up ? normals[i].y > 0.35f : normals[i].y < -0.35f; };
  // Start after a corner that does not face, so no run is split across the list's end.
  std::size_t start = 0;
  while (start < n && facing(start)) ++start;
  if (start == n) start = 0;
  std::vector<Vec2> run;
  // Counting from 1 to n visits the starting corner last. As it does not face, it closes a run
  // still open there; the check after the loop matters just when all corners face.
  for (std::size_t k = 1; k <= n; ++k) {
    const std::size_t i = (start + k) % n;
    if (facing(i)) {
      run.push_back(outline[i] - normals[i] * inset);
    } else if (!run.empty()) {
      // A single corner makes no line, so runs need at least two points.
      if (run.size() >= 2) runs.push_back(run);
      run.clear();
    }
  }
  if (run.size() >= 2) runs.push_back(run);
  return runs;
}

// Expects the shadow, if there is one, to be the sprite's first child already. Holes are given in
// the same local space as the outline.
void DressPlate(engine::GameObject& sprite, const std::vector<Vec2>& outline, Color color,
                const std::vector<Vec2>& holes) {
  const std::vector<Vec2> rounded = RoundCorners(outline, kCornerRadius);
  auto* fill = sprite.GetComponent<engine::ShapeRenderer>();
  // The face is drawn with the rim and holes, above the shadow; the plain fill keeps its place for
  // the shadow's sorting.
  if (fill) {
    fill->setShape(engine::PolygonShape{rounded});
    fill->setEnabled(false);
  }
  // The shadow takes the rounded outline too, and a wider, fainter one spreads under it.
  if (sprite.transform().childCount() > 0) {
    auto& shadow = sprite.transform().GetChild(0)->gameObject();
    if (auto* plain = shadow.GetComponent<engine::ShapeRenderer>()) plain->setShape(engine::PolygonShape{rounded});
    // As a child of the shadow, the soft copy moves along with it when ShadowEffect repositions
    // the shadow. Two orders below the detail keeps it under the plate's face.
    auto* soft = engine::GameObject::Create("Soft", &shadow.transform());
    soft->transform().setLocalPosition({0.05f, -0.07f, 0});
    AddShape(*soft, engine::PolygonShape{rounded}, {0, 0, 0, 0.12f}, PlateDetail::kOrder - 2,
             fill ? fill->sortingLayerName() : "Default");
  }
  auto* detail = sprite.AddComponent<PlateDetail>();
  detail->outline = rounded;
  detail->holes = holes;
  detail->color = color;
  detail->rimColor = Shade(color, 0.6f, 0.95f);
  detail->bevelLight = Lighten(color, 0.55f, 0.75f);
  detail->bevelShade = Shade(color, 0.72f, 0.7f);
  // Taken from the rounded outline, not the raw one, so the bevel follows the curved corners.
  detail->litEdges = FacingRuns(rounded, kBevelInset, true);
  detail->shadedEdges = FacingRuns(rounded, kBevelInset, false);
  if (fill) detail->setSortingLayerName(fill->sortingLayerName());
  detail->setSortingOrder(PlateDetail::kOrder);
}

// The art goes on the body's skeleton in separate sets for head, mark and badge. The head object's
// plain shape is switched off at the end, as the attachments take its place.
void DressScrew(engine::GameObject& body, engine::GameObject& head, ColorScrew color, TypeScew type,
                const BoardArtStyle& style) {
  auto* art = SkeletonArt(body);
  const Color fill = DrawColor(color);
  // The discs shrink from 0.3 to 0.245, and the brightest is shifted to the upper left. That
  // leaves the dark edge thicker at the lower right, opposite the crescent highlight.
  art->SetAttachments("head", {
                                  Attachment{engine::CircleShape{0.3f}, Shade(fill, 0.5f, 1)},
                                  Attachment{engine::CircleShape{0.27f}, Shade(fill, 0.8f, 1), {0.008f, -0.012f}},
                                  Attachment{engine::CircleShape{0.245f}, fill, {-0.008f, 0.01f}},
                                  Attachment{engine::PolygonShape{Crescent(0.215f, 0.04f)}, Lighten(fill, 0.6f, 0.7f)},
                              });
  // The recess: cut darker than the face, its lower lip catching the light.
  std::vector<Vec2> recess = MarkOutline(type);
  std::vector<Vec2> lip = recess;
  // The lip is the recess outline moved 0.022 down and listed first, so the recess covers it
  // except for a thin strip along the lower edges.
  for (Vec2& p : lip) p += Vec2{0, -0.022f};
  art->SetAttachments("mark", {Attachment{engine::PolygonShape{std::move(lip)}, Lighten(fill, 0.7f, 0.8f)},
                               Attachment{engine::PolygonShape{std::move(recess)}, Shade(fill, 0.32f, 1)}});
  if (style.colorBlindAid) art->SetAttachments("badge", Badge(color, {0.2f, -0.2f}, 0.115f));
  if (auto* plain = head.GetComponent<engine::ShapeRenderer>()) plain->setEnabled(false);
}

void DressBox(engine::GameObject& box, float width, ColorScrew color, const BoardArtStyle& style) {
  auto* art = SkeletonArt(box);
  const Color fill = DrawColor(color);
  const float w = width;
  // Centre of each side post, 0.1 in from the box's edge: width 2 puts them at -0.9 and 0.9. The
  // seam near the bottom stops 0.08 short of both, so its ends keep their order for widths above
  // 0.36.
  const float post = w / 2 - 0.1f;
  // The parts are listed back to front. The back wall spans -0.45 to 0.55 in height and the front
  // wall -0.45 to 0.35, so 0.2 of the back shows above the front. The dark strip spans 0.31 to
  // 0.47, and the front wall hides its lowest part.
  art->SetAttachments(
      "body",
      {
          Attachment{engine::RoundedRectShape{{w, kBoxHeight}, 0.17f}, {0, 0, 0, 0.28f}, {0.05f, -0.09f}},
          // The back wall rises over the front: the crate is open at the top.
          Attachment{engine::RoundedRectShape{{w, kBoxHeight + 0.1f}, 0.17f}, Shade(fill, 0.5f, 1), {0, 0.05f}},
          Attachment{engine::RoundedRectShape{{w - 0.08f, kBoxHeight + 0.02f}, 0.14f}, Shade(fill, 0.78f, 1), {0, 0.05f}},
          Attachment{engine::RoundedRectShape{{w - 0.22f, 0.16f}, 0.05f}, Shade(fill, 0.32f, 1), {0, 0.39f}},
          Attachment{engine::RoundedRectShape{{w, 0.8f}, 0.16f}, Shade(fill, 0.5f, 1), {0, -0.05f}},
          Attachment{engine::RoundedRectShape{{w - 0.08f, 0.72f}, 0.13f}, fill, {0, -0.05f}},
          Attachment{engine::RoundedRectShape{{0.09f, 0.6f}, 0.04f}, Shade(fill, 0.84f, 1), {-post, -0.06f}},
          Attachment{engine::RoundedRectShape{{0.09f, 0.6f}, 0.04f}, Shade(fill, 0.84f, 1), {post, -0.06f}},
          Attachment{engine::RoundedRectShape{{w - 0.2f, 0.055f}, 0.027f}, Lighten(fill, 0.55f, 0.85f), {0, 0.28f}},
          Attachment{engine::PolylineShape{{{-post + 0.08f, -0.35f}, {post - 0.08f, -0.35f}}, 0.03f, false},
                     Shade(fill, 0.72f, 1)},
      });
  // Tied to the left edge, so it stays in the upper left corner at any width: width 2 puts it at x
  // -0.83.
  if (style.colorBlindAid) art->SetAttachments("badge", Badge(color, {-w / 2 + 0.17f, 0.27f}, 0.11f));
}

void DressBoxSlot(engine::GameObject& slot, ColorScrew color) {
  const Color fill = DrawColor(color);
  // A cup in the crate's front: a bright lower lip under the dark shape it takes.
  auto* socket = engine::GameObject::Create("Socket", &slot.transform());
  socket->transform().setLocalPosition({0, -0.025f, 0});
  // Radius 0.275 set 0.025 lower shows 0.06 below a round icon of 0.24 but 0.01 above it. Order 1
  // keeps it under the icon, which gets order 2 below.
  AddShape(*socket, engine::CircleShape{kSlotIconRadius + 0.035f}, Lighten(fill, 0.5f, 0.75f), 1);
  if (auto* icon = slot.GetComponent<engine::ShapeRenderer>()) {
    icon->setColor(Shade(fill, 0.36f, 1));
    icon->setSortingOrder(2);
  }
}

// Recolours the cover and adds rim, handle and shine as children. They share kLidLayer with the
// cover, since on another layer their order of 6 would not place them relative to it.
void DressLid(engine::GameObject& cover, float width, ColorScrew color) {
  const Color fill = DrawColor(color);
  if (auto* lid = cover.GetComponent<engine::ShapeRenderer>()) {
    lid->setColor(Shade(fill, 0.82f, 1));
    lid->setSortingLayerName(kLidLayer);
  }
  auto* rim = engine::GameObject::Create("Rim", &cover.transform());
  // The rim is 0.1 wider than the given width: width 2 gives a frame from -1.05 to 1.05, 0.95
  // tall.
  AddShape(*rim, engine::PolylineShape{RoundCorners({{-(width + 0.1f) / 2, -0.475f}, {(width + 0.1f) / 2, -0.475f},
                                                     {(width + 0.1f) / 2, 0.475f}, {-(width + 0.1f) / 2, 0.475f}},
                                                    0.15f),
                                       0.05f, true},
           Shade(fill, 0.5f, 1), 6, kLidLayer);
  auto* handle = engine::GameObject::Create("Handle", &cover.transform());
  // Half the lid's width up to a limit: width 2 gives a handle of 1.0, and from 2.4 upward it
  // stays at 1.2.
  AddShape(*handle, engine::RoundedRectShape{{std::min(1.2f, width * 0.5f), 0.16f}, 0.08f}, Shade(fill, 0.5f, 1), 6,
           kLidLayer);
  auto* shine = engine::GameObject::Create("Shine", &cover.transform());
  shine->transform().setLocalPosition({0, 0.3f, 0});
  AddShape(*shine, engine::RoundedRectShape{{width - 0.35f, 0.1f}, 0.05f}, Lighten(fill, 0.5f, 0.6f), 6,
           kLidLayer);
}

// The cup's colour is slightly see-through, so the lip behind it also tints it faintly. Order -1
// puts the lip behind a cup of order 0 or higher on the same layer.
void DressHoldingSlot(engine::GameObject& slot) {
  if (auto* cup = slot.GetComponent<engine::ShapeRenderer>()) cup->setColor(kTrayCup);
  auto* lip = engine::GameObject::Create("Lip", &slot.transform());
  lip->transform().setLocalPosition({0, -0.025f, 0});
  AddShape(*lip, engine::CircleShape{kSlotIconRadius + 0.075f}, kSocketRimColor, -1);
}

}  // namespace boltbox
