/*
 * Turns one line of text into textured quads, or into a single outlined picture, inside a node's
 * rectangle. Measuring and drawing both round the font size to whole pixels the same way, so they
 * ask FontLibrary for the same glyph size at the same scale. Drawing aligns the run in local
 * units, snaps its origin to the screen, then maps each pixel offset back to local space for the
 * painter.
 */
#include "platform/ui/text.h"

#include "platform/render/painter.h"
#include "platform/render/texture.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_rims.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

int PixelSize(float fontSize, float pixelsPerUnit) {
  // At least 1, so tiny scales still ask for a valid size: 15 units at 1.5 pixels per unit is
  // 22.5, giving 23.
  return std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
}

}  // namespace

Vec2 Text::PreferredSize(float pixelsPerUnit) {
  if (text_.empty() || pixelsPerUnit <= 0) return {};
  return FontLibrary::Of(engine()).Measure(text_, PixelSize(fontSize_, pixelsPerUnit), face_) / pixelsPerUnit;
}

void Text::DrawUi(Painter& painter, const UiNode& node) {
  if (text_.empty() || color().a <= 0) return;
  const float ppu = painter.transform().MaxScale();
  if (ppu <= 0) return;
  const GlyphRun run = FontLibrary::Of(engine()).Layout(text_, PixelSize(fontSize_, ppu), face_);
  if (run.glyphs.empty()) return;
  const Vec2 size{run.width / ppu, run.lineHeight / ppu};
  const UiRect& r = node.rect;
  const float left = align_ == TextAlign::Left    ? r.min.x
                     : align_ == TextAlign::Right ? r.max.x - size.x
                                                  : r.center().x - size.x / 2;
  // Local y points up, so this is the line's upper edge and the glyphs hang below it.
  const float top = verticalAlign_ == TextVerticalAlign::Top      ? r.max.y
                    : verticalAlign_ == TextVerticalAlign::Bottom ? r.min.y + size.y
                                                                  : r.center().y + size.y / 2;
  // Whole screen pixels keep the glyphs crisp.
  const Vec2 origin = painter.transform().Apply({left, top});
  const Affine2D& t = painter.transform();
  const bool upright = std::abs(t.b) < 1e-6f && std::abs(t.c) < 1e-6f;
  const Vec2 snapped = upright ? Vec2{std::round(origin.x), std::round(origin.y)} : origin;
  const Affine2D local = t.Inverse();
  const Vec2 anchor = local.Apply(snapped);
  // The run is laid out in screen pixels, x along the line and y down it: a turned text places its
  // glyphs along its own axes.
  const auto place = [&](Vec2 pixels) {
    // Upright text goes back through the inverse, so whole-pixel offsets land on whole pixels
    // again. Turned text only scales, flipping y from down to up.
    return upright ? local.Apply(snapped + pixels) : anchor + Vec2{pixels.x / ppu, -pixels.y / ppu};
  };
  const auto stamp = [&](Vec2 offset, Color tint) {
    for (const GlyphRun::Placed& g : run.glyphs) {
      const Vec2 topLeft = place(offset + Vec2{g.topLeft.x, g.topLeft.y});
      const Vec2 w{g.texture->width() / ppu, g.texture->height() / ppu};
      painter.DrawTexture(*g.texture, {topLeft.x, topLeft.y - w.y}, {topLeft.x + w.x, topLeft.y}, tint);
    }
  };
  if (outlineWidth_ > 0 && outlineColor_.a > 0) {
    // The letters over their rim, stamped once into a picture (TextRims) and drawn as one piece,
    // turned with the text.
    const float radius = std::max(1.0f, outlineWidth_ * ppu);
    Color letters = color();
    // Opacity is left out here and applied when the picture is drawn, so a fade keeps requesting
    // the same picture.
    letters.a = 1;
    const TextRims::Rim& rim =
        TextRims::Of(engine()).Get(run, text_, PixelSize(fontSize_, ppu), face_, letters, outlineColor_, radius);
    if (rim.picture) {
      // The picture starts a margin outside the run: 4 pixels at scale 2 shift it 2 units left and
      // up.
      const float m = static_cast<float>(rim.margin) / ppu;
      const Vec2 size{rim.picture->width() / ppu, rim.picture->height() / ppu};
      const Vec2 topLeft{anchor.x - m, anchor.y + m};
      painter.DrawTexture(*rim.picture, {topLeft.x, topLeft.y - size.y}, {topLeft.x + size.x, topLeft.y},
                          {1, 1, 1, color().a});
      return;
    }
    Color tint = outlineColor_;
    tint.a *= color().a;
    // Without a picture, the rim goes first so the letters stamped below cover it.
    TextRims::StampRings(radius, tint, stamp);
  }
  stamp({}, color());
}

}  // namespace engine::ui
