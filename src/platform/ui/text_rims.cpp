/*
 * Looks up a finished picture by a text key in a list ordered by last use; a miss paints one
 * offscreen, reads it back into a texture and puts it at the front. The returned reference points
 * into that list, so it holds only until its entry is evicted.
 */
#include "platform/ui/text_rims.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/painter.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/texture.h"

namespace engine::ui {

TextRims& TextRims::Of(Engine& engine) {
  if (auto* rims = engine.FindSystem<TextRims>()) return *rims;
  return engine.AddSystem<TextRims>();
}

const TextRims::Rim& TextRims::Get(const GlyphRun& run, const std::string& text, int pixelSize, FontFace face, Color letters,
                                   Color rimColor, float radius) {
  const auto packed = [](Color color) {
    const Rgba8 c = ToRgba8(color);
    return std::to_string((c.r << 24) | (c.g << 16) | (c.b << 8) | c.a);
  };
  // The radius is keyed in quarter pixels: 2.0 and 2.1 both give 8 and share a picture.
  const std::string key = text + '\x1f' + std::to_string(pixelSize) + '\x1f' + std::to_string(static_cast<int>(face)) + '\x1f' +
                          packed(letters) + '\x1f' + packed(rimColor) + '\x1f' + std::to_string(std::lround(radius * 4));
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->key == key) {
      // Relinks the node without copying it, so references handed out earlier stay valid.
      entries_.splice(entries_.begin(), entries_, it);
      return entries_.front().rim;
    }

  Rim rim;
  rim.margin = static_cast<int>(std::ceil(radius)) + 1;
  const int width = static_cast<int>(std::ceil(run.width)) + 2 * rim.margin;
  const int height = static_cast<int>(std::ceil(run.lineHeight)) + 2 * rim.margin;
  if (auto offscreen = SdlRenderBackend::Offscreen({width, height})) {
    offscreen->BeginFrame({0, 0, 0, 0});
    Painter painter(*offscreen);
    // Drawn with y up from the picture's bottom edge, as pictures are.
    painter.setTransform({1, 0, 0, -1, 0, static_cast<float>(height)});
    const float h = static_cast<float>(height);
    const auto stamp = [&](Vec2 offset, Color tint) {
      for (const GlyphRun::Placed& g : run.glyphs) {
        const Vec2 topLeft{rim.margin + offset.x + g.topLeft.x, rim.margin + offset.y + g.topLeft.y};
        const float gw = static_cast<float>(g.texture->width()), gh = static_cast<float>(g.texture->height());
        // Flips the run's y-down place: in a height of 40, a 12-pixel glyph with its top at 10
        // spans y 18 to 30.
        painter.DrawTexture(*g.texture, {topLeft.x, h - topLeft.y - gh}, {topLeft.x + gw, h - topLeft.y}, tint);
      }
    };
    // Rim first, so the letters cover it; radius 3 makes rings of 12 and 8 stamps.
    StampRings(radius, rimColor, stamp);
    stamp({}, letters);
    if (std::optional<RgbaImage> pixels = offscreen->ReadPixels()) rim.picture = Texture::CreateForDrawing(std::move(*pixels));
    ++painted_;
  }
  // Stored even with a null picture, so a failed painting isn't retried while the entry lasts.
  entries_.push_front({key, std::move(rim)});
  if (entries_.size() > kKept) entries_.pop_back();
  return entries_.front().rim;
}

}  // namespace engine::ui
