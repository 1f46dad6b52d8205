/*
 * Lays a text out as glyph masks and paints it twice into one image, the shadow pass first and the
 * fill over it, then wraps that image in a texture for a sprite. Pixels are mixed by
 * straight-alpha compositing, so soft glyph edges blend into the shadow instead of cutting it.
 * Nothing is kept between calls, so a caller that wants the picture again has to store it.
 */
#include "ui/popups/views/text_picture.h"

#include <algorithm>
#include <cmath>

#include "platform/render/rgba_image.h"
#include "platform/render/texture.h"
#include "platform/ui/font_library.h"

namespace boltbox {
namespace {

std::uint8_t Byte(float unit) { return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255)); }

// Straight-alpha "over" of a colour at the given coverage.
void Blend(engine::RgbaImage& image, int x, int y, engine::Color color, float coverage) {
  const engine::Rgba8 below = image.At(x, y);
  const float sa = color.a * coverage, da = below.a / 255.0f;
  // Dividing by the combined alpha keeps the stored colour straight. An opaque fill at half
  // coverage over a 0.3 shadow gives a = 0.5 + 0.3 * 0.5 = 0.65. Zero alpha leaves before that
  // division.
  const float a = sa + da * (1 - sa);
  if (a <= 0) return;
  auto mix = [&](float top, std::uint8_t bottom) { return Byte((top * sa + bottom / 255.0f * da * (1 - sa)) / a); };
  image.Set(x, y, {mix(color.r, below.r), mix(color.g, below.g), mix(color.b, below.b), Byte(a)});
}

void Stamp(engine::RgbaImage& image, const engine::ui::GlyphRun& run, int offset, engine::Color color) {
  for (const auto& glyph : run.glyphs) {
    const engine::RgbaImage& mask = glyph.texture->image();
    const int left = static_cast<int>(std::lround(glyph.topLeft.x));
    const int top = offset + static_cast<int>(std::lround(glyph.topLeft.y));
    for (int y = 0; y < mask.height(); ++y) {
      if (top + y < 0 || top + y >= image.height()) continue;
      for (int x = 0; x < mask.width(); ++x) {
        const std::uint8_t alpha = mask.At(x, y).a;
        if (alpha > 0 && left + x >= 0 && left + x < image.width()) Blend(image, left + x, top + y, color, alpha / 255.0f);
      }
    }
  }
}

}  // namespace

std::optional<engine::Sprite> TextPicture(engine::Engine& engine, std::string_view text, int pixelSize,
                                          engine::Color fill, engine::Color shadow, int shadowOffset,
                                          engine::ui::FontFace face) {
  const engine::ui::GlyphRun run = engine::ui::FontLibrary::Of(engine).Layout(text, pixelSize, face);
  if (run.glyphs.empty()) return std::nullopt;
  // A glyph's bitmap can reach past the run's own width, so the furthest right edge counts too.
  int right = static_cast<int>(std::ceil(run.width));
  for (const auto& glyph : run.glyphs)
    right = std::max(right, static_cast<int>(std::ceil(glyph.topLeft.x)) + glyph.texture->width());
  engine::RgbaImage picture(right, static_cast<int>(std::ceil(run.lineHeight)) + shadowOffset);
  Stamp(picture, run, shadowOffset, shadow);
  Stamp(picture, run, 0, fill);
  return engine::Sprite{.texture = engine::Texture::CreateForDrawing(std::move(picture))};
}

}  // namespace boltbox
