#pragma once
// Turns shapes and sprites into backend triangles. Points are given in the painter's current
// space and mapped to screen pixels by its transform before tessellation, so every filled edge
// gets the same anti-aliasing feather at any window size: the outline is inset and outset by half
// the feather (one pixel, or what the backend asks for), the inside is drawn opaque and the ring
// between fades to transparent.
#include "platform/engine/math.h"
#include "platform/render/affine2d.h"
#include "platform/render/render_backend.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class PieceCache;
class Texture;

class Painter {
 public:
  explicit Painter(RenderBackend& backend) : backend_(backend), feather_(backend.featherPixels()) {}

  RenderBackend& backend() { return backend_; }
  const Affine2D& transform() const { return transform_; }
  void setTransform(const Affine2D& transform) { transform_ = transform; }

  // A simple polygon, convex or not, either winding.
  void FillPolygon(std::span<const Vec2> points, Color color);
  void FillCircle(Vec2 center, float radius, Color color);
  void FillRoundedRect(Vec2 min, Vec2 max, float radius, Color color);
  void FillRect(Vec2 min, Vec2 max, Color color) { FillRoundedRect(min, max, 0, color); }
  // Width in the painter's units; lines thinner than a pixel are drawn one pixel wide and fainter.
  void StrokeLine(Vec2 a, Vec2 b, float width, Color color);
  void StrokePolyline(std::span<const Vec2> points, float width, Color color, bool closed);
  // A textured rectangle; uvMin/uvMax pick the part of the texture it shows.
  void DrawTexture(const Texture& texture, Vec2 min, Vec2 max, Color tint, Vec2 uvMin = {0, 0},
                   Vec2 uvMax = {1, 1});
  // A textured polygon whose texture coordinates follow the points through pointToUv.
  void FillTexturedPolygon(std::span<const Vec2> points, const Texture& texture, const Affine2D& pointToUv,
                           Color tint);

  // What `draw` paints relative to the current transform, from a picture of it the piece cache
  // keeps by `look` (see piece_cache.h); drawn directly without a cache or with look 0.
  void DrawPiece(std::uint64_t look, const std::function<void(Painter&)>& draw);
  void setPieceCache(PieceCache* cache) { pieces_ = cache; }

  // Clip rectangles nest: each one narrows the one before.
  void PushClip(ScreenRect rect);
  void PopClip();
  std::optional<ScreenRect> currentClip() const;

  // The points of a circle, with enough segments to look round at its size on screen.
  static void CircleOutline(Vec2 center, float radius, float screenRadius, std::vector<Vec2>& out);
  static void RoundedRectOutline(Vec2 min, Vec2 max, float radius, float screenRadius, std::vector<Vec2>& out);

 private:
  void FillScreenPolygon(std::span<const Vec2> screen, Color color, const Texture* texture,
                         const Affine2D* screenToUv);

  RenderBackend& backend_;
  float feather_;
  PieceCache* pieces_ = nullptr;
  Affine2D transform_;
  std::vector<ScreenRect> clips_;
  std::vector<Vec2> outline_, screen_, clean_;
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_, triangles_;
};

}  // namespace engine
