#pragma once
// TrueType text through SDL_ttf. The font file is found at run time: the BOLTBOX_FONT variable if
// set, else fontconfig's match for "DejaVu Sans". Each glyph is rendered once per pixel size and
// kept as a texture, so a frame of text costs one quad per glyph.
#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"
#include "platform/render/texture.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::ui {

struct Glyph {
  std::shared_ptr<const Texture> texture;  // null for blanks
  int advance = 0;
};

// One line of text placed from its pen origin at the top-left of the line, in pixels (y down).
struct GlyphRun {
  struct Placed {
    std::shared_ptr<const Texture> texture;
    Vec2 topLeft;
  };
  std::vector<Placed> glyphs;
  float width = 0;
  float lineHeight = 0;
};

class FontLibrary : public EngineSystem {
 public:
  static FontLibrary& Of(Engine& engine);
  ~FontLibrary() override;

  // The font file in use, found on first need; nothing when none could be found (text is then
  // measured as empty and not drawn, with one error logged).
  static std::optional<std::filesystem::path> Locate();
  bool available();

  GlyphRun Layout(std::string_view utf8, int pixelSize);
  // Width and line height in pixels of one line.
  Vec2 Measure(std::string_view utf8, int pixelSize) {
    const GlyphRun run = Layout(utf8, pixelSize);
    return {run.width, run.lineHeight};
  }
  std::size_t cachedGlyphCount() const { return glyphs_.size(); }

 private:
  struct SizedFont;
  SizedFont* FontAt(int pixelSize);
  const Glyph& GlyphFor(SizedFont& font, int pixelSize, char32_t codepoint);

  bool searched_ = false;
  std::optional<std::filesystem::path> path_;
  std::map<int, std::unique_ptr<SizedFont>> fonts_;
  std::map<std::pair<int, char32_t>, Glyph> glyphs_;
};

}  // namespace engine::ui
