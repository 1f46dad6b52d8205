#pragma once
// Outlined texts drawn once into a picture and kept by the engine. A rim is the glyphs stamped in
// the rim's colour on rings around their place, dozens of draws a glyph; drawn that way every
// frame, a few rimmed titles cost more than the rest of a screen. So each outlined text is stamped
// once per text, size, face, colours and width, rim and letters, into a picture of its own, which a
// frame copies (turned with the text, for the logo's tilted letters). The last kKept are kept, so a
// screen built again draws none afresh.
#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <string>

#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"
#include "platform/ui/font_library.h"

namespace engine {
class Engine;
class Texture;
}  // namespace engine

namespace engine::ui {

class TextRims : public EngineSystem {
 public:
  static constexpr std::size_t kKept = 96;

  struct Rim {
    std::shared_ptr<const Texture> picture;  // null when no offscreen picture can be made
    int margin = 0;                          // pixels between the picture's edge and the run's
  };

  static TextRims& Of(Engine& engine);

  // `run` (laid out for `text` at `pixelSize` in `face`) in `letters` (opaque: the text's own alpha
  // tints the picture when it is drawn) over its rim, `radius` pixels wide in `rim`.
  const Rim& Get(const GlyphRun& run, const std::string& text, int pixelSize, FontFace face, Color letters, Color rim,
                 float radius);
  // How many pictures were painted so far.
  int painted() const { return painted_; }

  // The rings of a rim `radius` pixels wide: calls `stamp(offset, color)` for every place around the
  // run's own (pixel offsets, y down), widest ring first; `stamp` draws the run moved by the offset.
  template <class Stamp>
  static void StampRings(float radius, Color color, Stamp&& stamp);

 private:
  struct Entry {
    std::string key;
    Rim rim;
  };
  std::list<Entry> entries_;  // most recently used first
  int painted_ = 0;
};

template <class Stamp>
void TextRims::StampRings(float radius, Color color, Stamp&& stamp) {
  for (float ring = radius; ring > 0.5f; ring -= 1.5f) {
    const int steps = std::max(8, static_cast<int>(std::ceil(ring * 4)));
    for (int i = 0; i < steps; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(steps);
      stamp(Vec2{std::round(ring * std::cos(angle)), std::round(ring * std::sin(angle))}, color);
    }
  }
}

}  // namespace engine::ui
