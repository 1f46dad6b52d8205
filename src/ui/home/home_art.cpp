/*
 * Paints rounded faces pixel by pixel and the wall with its pegboard through an offscreen
 * renderer, and keeps both as textures in one engine system. Each request looks for a stored
 * picture first and paints only on a miss. Faces stay as long as the system does, while backdrops
 * are limited to a few, the oldest making way for a new one.
 */
#include "ui/home/home_art.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/board_backdrop.h"
#include "platform/engine/engine.h"
#include "platform/render/painter.h"
#include "platform/render/rgba_image.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/texture.h"

namespace boltbox {
namespace {

engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Signed distance from the rounded box's outline (negative inside); a root only in the corners.
float RoundedBoxOutside(float x, float y, float halfX, float halfY, float radius) {
  // Both are measured from the corner circle's centre. With half sizes 50 and 30 and radius 10,
  // the point (43, 24) gives 3 and 4, so the result is 5 - 10 = -5: inside.
  const float qx = std::abs(x) - (halfX - radius), qy = std::abs(y) - (halfY - radius);
  if (qx > 0 && qy > 0) return std::hypot(qx, qy) - radius;
  return std::max(qx, qy) - radius;
}

constexpr std::size_t kKeptBackdrops = 3;

}  // namespace

HomeArt& HomeArt::Of(engine::Engine& engine) {
  if (auto* art = engine.FindSystem<HomeArt>()) return *art;
  return engine.AddSystem<HomeArt>();
}

const engine::Sprite& HomeArt::Face(engine::Vec2 size, float cornerRadius, engine::Color color, float rim) {
  const int width = std::max(1, static_cast<int>(std::lround(size.x)));
  const int height = std::max(1, static_cast<int>(std::lround(size.y)));
  const engine::Rgba8 packed = engine::ToRgba8(color);
  // Sizes are rounded before they enter the key, so widths of 99.6 and 100.4 share one face.
  const auto key = std::make_tuple(width, height, static_cast<int>(cornerRadius),
                                   (packed.r << 16) | (packed.g << 8) | packed.b, static_cast<int>(rim));
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;

  const engine::Color rimColor{color.r * 0.62f, color.g * 0.62f, color.b * 0.62f, 1};
  const engine::Color shine = Mix(color, {1, 1, 1, 1}, 0.4f);
  engine::RgbaImage image(width, height);
  const float halfX = width / 2.0f, halfY = height / 2.0f;
  const float radius = std::clamp(cornerRadius, 0.0f, std::min(halfX, halfY));
  const engine::Rgba8 plain = engine::ToRgba8(color);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The pixel's centre, measured from the middle with y pointing up.
      const float px = x + 0.5f - halfX, py = halfY - (y + 0.5f);
      const float outside = RoundedBoxOutside(px, py, halfX, halfY, radius);
      // Fades over one pixel across the outline: a centre 0.25 outside gets 0.25, one 0.5 inside
      // gets 1.
      const float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
      if (coverage <= 0) continue;
      const float inner = RoundedBoxOutside(px, py, halfX - rim, halfY - rim, std::max(radius - rim, 0.0f));
      // A lighter band just inside the rim along the top edge: the light comes from above.
      const float fromTop = halfY - rim - py;
      const bool band = inner < 0 && fromTop >= 0 && fromTop < rim * 1.4f;
      if (!band && inner <= -0.5f && coverage >= 1) {
        image.Set(x, y, plain);
        continue;
      }
      // inner is positive within the rim, so the colour turns to the rim's over one pixel at its
      // inner edge.
      engine::Color pixel = Mix(color, rimColor, std::clamp(0.5f + inner, 0.0f, 1.0f));
      if (band) pixel = Mix(pixel, shine, 0.55f);
      pixel.a *= coverage;
      image.Set(x, y, engine::ToRgba8(pixel));
    }
  // Map entries don't move on later insertions, so the returned reference survives further calls.
  return faces_.emplace(key, engine::Sprite{.texture = engine::Texture::CreateForDrawing(std::move(image))}).first->second;
}

std::shared_ptr<const engine::Texture> HomeArt::PreviewBackdrop(engine::PixelSize size, const engine::Affine2D& pegboardView) {
  const auto same = [&](const Backdrop& b) {
    const engine::Affine2D& v = b.view;
    return b.size == size && v.a == pegboardView.a && v.b == pegboardView.b && v.c == pegboardView.c &&
           v.d == pegboardView.d && v.tx == pegboardView.tx && v.ty == pegboardView.ty;
  };
  for (const Backdrop& backdrop : backdrops_)
    if (same(backdrop)) return backdrop.picture;
  auto offscreen = engine::SdlRenderBackend::Offscreen(size);
  // A failure stores nothing, so the next call tries again.
  if (!offscreen) return nullptr;
  offscreen->BeginFrame(backdrop_palette::kWallBottom);
  engine::Painter painter(*offscreen);
  PaintBackdrop(painter, size, pegboardView, Pegboard{});
  std::optional<engine::RgbaImage> pixels = offscreen->ReadPixels();
  if (!pixels) return nullptr;
  // Drops the entry added first, even if it was just reused; shared ownership keeps its texture
  // alive for whoever still holds it.
  if (backdrops_.size() == kKeptBackdrops) backdrops_.erase(backdrops_.begin());
  backdrops_.push_back({size, pegboardView, engine::Texture::CreateForDrawing(std::move(*pixels))});
  return backdrops_.back().picture;
}

}  // namespace boltbox
