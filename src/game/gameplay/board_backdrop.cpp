/*
 * Draws a still picture of the wall and pegboard, painting it only when no fitting one is at hand.
 * Each draw compares the screen size and the view with those of the picture it holds; on a
 * mismatch it asks a store shared through the engine, and after a miss there it paints offscreen,
 * reads the pixels back and stores the result. The wall is laid out in pixels and covers the
 * screen, so it goes first; the pegboard follows in world units through the view. Both steps set
 * the painter's transform and leave it changed.
 */
#include "game/gameplay/board_backdrop.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/painter.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/texture.h"

namespace boltbox {

namespace {

using engine::Color;
using engine::Scaled;
using engine::Vec2;
using namespace backdrop_palette;

constexpr float kHoleSpacing = 0.6f;
constexpr float kHoleRadius = 0.068f;
constexpr float kFrameCorner = 0.36f;
// The lattice: about this many recesses across the screen, each this big in cells.
constexpr float kLatticeAcross = 8.5f;
constexpr float kLatticeArm = 0.1f;
constexpr float kLatticeHalfThickness = 0.035f;

// A four-cornered gradient from the top edge's colour to the bottom edge's, corners in pixels.
void FillGradient(engine::RenderBackend& backend, const Vec2 (&corners)[4], Color top, Color bottom) {
  // The corners go straight to the backend, past the painter's transform, so a caller with world
  // points must map them to pixels first. Their order is top left, top right, bottom right, bottom
  // left: the first two take the top colour.
  const engine::DrawVertex vertices[4] = {
      {corners[0], top, {}}, {corners[1], top, {}}, {corners[2], bottom, {}}, {corners[3], bottom, {}}};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  backend.DrawGeometry(vertices, kQuad, nullptr);
}

// Walks the outline once around from the top arm's left corner; arm is the distance from the
// centre to a tip, half is half an arm's thickness. The shape is concave at its four inner
// corners.
std::vector<Vec2> Plus(Vec2 centre, float arm, float half) {
  const Vec2 corners[12] = {{-half, arm}, {half, arm},   {half, half},   {arm, half},   {arm, -half},  {half, -half},
                            {half, -arm}, {-half, -arm}, {-half, -half}, {-arm, -half}, {-arm, half}, {-half, half}};
  std::vector<Vec2> points;
  for (const Vec2& c : corners) points.push_back(centre + c);
  return points;
}

void PaintWall(engine::Painter& painter, engine::PixelSize screen) {
  const float w = float(screen.width), h = float(screen.height);
  FillGradient(painter.backend(), {{0, 0}, {w, 0}, {w, h}, {0, h}}, kWallTop, kWallBottom);
  painter.setTransform({});
  const float cell = w / kLatticeAcross;
  // Odd rows are shifted by half a cell, so with this step the nearest marks of two rows are about
  // one cell apart, as they are within a row: 0.5 squared plus 0.866 squared is about 1.
  const float rowStep = cell * 0.866f;
  int row = 0;
  // Both loops run up to a cell past the screen, so marks cut by the right or bottom edge are
  // still drawn.
  for (float y = rowStep / 2; y < h + cell; y += rowStep, ++row) {
    for (float x = (row % 2 == 0 ? 0.0f : cell / 2); x < w + cell; x += cell)
      painter.FillPolygon(Plus({x, y}, cell * kLatticeArm, cell * kLatticeHalfThickness), kWallPattern);
  }
}

void PaintPegboard(engine::Painter& painter, const engine::Affine2D& view, const WorldRect& rect, float frame) {
  painter.setTransform(view);
  const Vec2 min = rect.min, max = rect.max;
  // Its shadow on the wall, a soft wide one under a close dark one.
  painter.FillRoundedRect(min + Vec2{-0.02f, -0.2f}, max + Vec2{0.1f, -0.06f}, kFrameCorner + 0.06f, {0, 0, 0, 0.12f});
  painter.FillRoundedRect(min + Vec2{0.04f, -0.12f}, max + Vec2{0.04f, -0.1f}, kFrameCorner, {0, 0, 0, 0.22f});
  // The frame: dark below, lit along its top edge.
  painter.FillRoundedRect(min, max, kFrameCorner, kFrameDark);
  painter.FillRoundedRect(min + Vec2{0.015f, 0.05f}, max - Vec2{0.015f, 0}, kFrameCorner, kFrameLight);
  // Each layer of the frame is inset from the one under it, and what stays uncovered makes the
  // edges: 0.05 of dark along the bottom, 0.04 of light along the top.
  painter.FillRoundedRect(min + Vec2{0.03f, 0.06f}, max - Vec2{0.03f, 0.04f}, kFrameCorner - 0.03f, kFrameWood);

  const Vec2 inMin = min + Vec2{frame, frame}, inMax = max - Vec2{frame, frame};
  const Vec2 corners[4] = {view.Apply({inMin.x, inMax.y}), view.Apply({inMax.x, inMax.y}), view.Apply({inMax.x, inMin.y}),
                           view.Apply({inMin.x, inMin.y})};
  FillGradient(painter.backend(), corners, kPegboardTop, kPegboardBottom);
  // The frame's lip shades the board's top edge; a fine dark line hides the panel's raw edge.
  painter.FillRect({inMin.x, inMax.y - 0.09f}, inMax, {0.25f, 0.15f, 0.05f, 0.16f});
  const Vec2 edge[4] = {{inMin.x, inMin.y}, {inMax.x, inMin.y}, {inMax.x, inMax.y}, {inMin.x, inMax.y}};
  painter.StrokePolyline(edge, 0.025f, Scaled(kFrameDark, 0.85f), true);

  // Counts the columns on each side of the middle one, keeping the outermost centres at least 0.4
  // of a spacing from the panel's edge. With an inner half width of 5.03, 5.03 / 0.6 - 0.4 is
  // 7.98, so 7 a side and 15 in all.
  const float halfColumns = std::floor((inMax.x - inMin.x) / 2 / kHoleSpacing - 0.4f);
  for (float y = inMax.y - kHoleSpacing * 0.6f; y > inMin.y + kHoleSpacing * 0.35f; y -= kHoleSpacing) {
    for (float k = -halfColumns; k <= halfColumns; k += 1) {
      const Vec2 at{k * kHoleSpacing, y};
      // The pale circle is larger and lower than the hole painted over it, so it shows only as a
      // lip below.
      painter.FillCircle(at + Vec2{0, -0.02f}, kHoleRadius + 0.008f, {1, 1, 1, 0.35f});
      painter.FillCircle(at, kHoleRadius, kPegHole);
      painter.FillCircle(at + Vec2{0, 0.012f}, kHoleRadius * 0.7f, Scaled(kPegHole, 0.72f));
    }
  }
}

// Compares exactly, so the slightest camera movement counts as a new view.
bool SameView(const engine::Affine2D& x, const engine::Affine2D& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// The backdrops painted lately, whichever backdrop painted them: every scene build makes a new
// backdrop, and most look through the same view at the same screen as the last one.
class PaintedBackdrops : public engine::EngineSystem {
 public:
  static constexpr std::size_t kKept = 3;  // a full-screen picture is a few megabytes

  static PaintedBackdrops& Of(engine::Engine& engine) {
    if (auto* kept = engine.FindSystem<PaintedBackdrops>()) return *kept;
    return engine.AddSystem<PaintedBackdrops>();
  }

  std::shared_ptr<const engine::Texture> Find(engine::PixelSize size, const engine::Affine2D& view,
                                              const std::optional<Pegboard>& pegboard) const {
    // The pegboard is part of the key, and two empty ones match, so wall-only screens share a
    // picture too.
    for (const Entry& entry : entries_)
      if (entry.size == size && SameView(entry.view, view) && entry.pegboard == pegboard) return entry.picture;
    return nullptr;
  }
  void Keep(engine::PixelSize size, const engine::Affine2D& view, const std::optional<Pegboard>& pegboard,
            std::shared_ptr<const engine::Texture> picture) {
    // Drops the picture stored first, not the one used least recently. A backdrop still showing it
    // holds its own reference.
    if (entries_.size() == kKept) entries_.erase(entries_.begin());
    entries_.push_back({size, view, pegboard, std::move(picture)});
  }

 private:
  struct Entry {
    engine::PixelSize size;
    engine::Affine2D view;
    std::optional<Pegboard> pegboard;
    std::shared_ptr<const engine::Texture> picture;
  };
  std::vector<Entry> entries_;
};

}  // namespace

WorldRect PegboardRect(const Pegboard& pegboard, const engine::Affine2D& view, engine::PixelSize screen) {
  const engine::Affine2D toWorld = view.Inverse();
  const float middle = float(screen.height) / 2;
  const float left = toWorld.Apply({0, middle}).x, right = toWorld.Apply({float(screen.width), middle}).x;
  // The board is centred on world x 0 and only its width adapts. A view 10 units wide gives
  // min(5.25, 5 - 0.14) = 4.86; the half width never falls below 0.5.
  const float half = std::max(0.5f, std::min(pegboard.halfWidth, std::abs(right - left) / 2 - pegboard.viewMargin));
  return {{-half, pegboard.bottom}, {half, pegboard.top}};
}

void PaintBackdrop(engine::Painter& painter, engine::PixelSize screen, const engine::Affine2D& view,
                   const std::optional<Pegboard>& pegboard) {
  PaintWall(painter, screen);
  if (pegboard) PaintPegboard(painter, view, PegboardRect(*pegboard, view, screen), pegboard->frame);
}

void BoardBackdrop::Awake() {
  Renderer::Awake();
  setSortingOrder(kOrder);
}

void BoardBackdrop::Draw(engine::Painter& painter) {
  const engine::PixelSize size = painter.backend().outputSize();
  if (size.width <= 0 || size.height <= 0) return;
  // Read before anything below replaces the transform.
  const engine::Affine2D view = painter.transform();
  // A change of pegboard alone is not noticed here, so it has to be set before the first draw.
  if (!picture_ || size != paintedSize_ || !SameView(view, paintedView_)) {
    PaintedBackdrops& painted = PaintedBackdrops::Of(engine());
    picture_ = painted.Find(size, view, pegboard);
    paintedSize_ = size;
    paintedView_ = view;
  }
  if (!picture_) {
    auto offscreen = engine::SdlRenderBackend::Offscreen(size);
    if (!offscreen) {
      // Without an offscreen target the backdrop is painted straight to the screen, and again on
      // every draw, since no picture is kept.
      PaintBackdrop(painter, size, view, pegboard);
      return;
    }
    offscreen->BeginFrame(kWallBottom);
    engine::Painter canvas(*offscreen);
    PaintBackdrop(canvas, size, view, pegboard);
    std::optional<engine::RgbaImage> pixels = offscreen->ReadPixels();
    // Nothing is drawn this time; the picture is still null, so the next draw tries again.
    if (!pixels) return;
    picture_ = engine::Texture::CreateForDrawing(std::move(*pixels));
    PaintedBackdrops::Of(engine()).Keep(size, view, pegboard, picture_);
    ++paintCount_;
  }
  // Texture rows run down from the top edge, drawn in pixels with y turned up.
  const float w = float(size.width), h = float(size.height);
  painter.setTransform({1, 0, 0, -1, 0, h});
  painter.DrawTexture(*picture_, {0, 0}, {w, h}, {1, 1, 1, 1});
}

BoardBackdrop* AddBackdrop(engine::Engine& engine, std::optional<Pegboard> pegboard) {
  auto* object = engine.CreateObject("Backdrop");
  auto* backdrop = object->AddComponent<BoardBackdrop>();
  backdrop->pegboard = std::move(pegboard);
  return backdrop;
}

}  // namespace boltbox
