#pragma once
// TrueType text through SDL_ttf, in two faces: the body face for sentences and the display face
// (rounded) for titles and numbers. Each face's file is found on first need, without starting a
// process: the face's variable if set, else the file a Debian font package installs, else
// fontconfig's best match; the display face falls back to the body face. Each glyph is rendered
// once per face and pixel size and kept as a texture, so a frame of text costs one quad per glyph.
#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"
#include "platform/render/texture.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::ui {

enum class FontFace { Body, Display };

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

// Where a face's file is looked for, in order: the variable, the packaged files, then fontconfig.
struct FontSearch {
  const char* variable;
  std::vector<std::filesystem::path> packaged;
  const char* fontconfigPattern;
  // Whether fontconfig's nearest font of another family will do (it always answers something).
  bool anyFamily;
};
const FontSearch& SearchFor(FontFace face);

class FontLibrary : public EngineSystem {
 public:
  static FontLibrary& Of(Engine& engine);
  ~FontLibrary() override;

  // The file of a face, found on first need; nothing when none could be found (the display face
  // then uses the body face; without a body face text is measured as empty and not drawn, with one
  // error logged).
  static std::optional<std::filesystem::path> Locate(FontFace face = FontFace::Body);
  bool available();
  // The file each face is drawn with (the display face's may be the body face's).
  std::optional<std::filesystem::path> fileOf(FontFace face);

  GlyphRun Layout(std::string_view utf8, int pixelSize, FontFace face = FontFace::Body);
  // Width and line height in pixels of one line, as Layout places it. Only the glyphs' metrics
  // are read: fitting a label tries several sizes, and none of their pictures need be drawn.
  Vec2 Measure(std::string_view utf8, int pixelSize, FontFace face = FontFace::Body);
  std::size_t cachedGlyphCount() const { return glyphs_.size(); }
  std::size_t renderedGlyphCount() const;

 private:
  struct SizedFont;
  struct Face {
    bool searched = false;
    std::optional<std::filesystem::path> path;
  };
  Face& Resolved(FontFace face);
  SizedFont* FontAt(FontFace face, int pixelSize);
  struct CachedGlyph {
    Glyph glyph;
    bool rendered = false;
  };
  // The glyph's advance, and its picture too when `picture` asks (made once, when first asked).
  const Glyph& GlyphFor(SizedFont& font, FontFace face, int pixelSize, char32_t codepoint, bool picture);
  GlyphRun Run(std::string_view utf8, int pixelSize, FontFace face, bool pictures);

  std::array<Face, 2> faces_;
  std::map<std::string, std::unique_ptr<SizedFont>> fonts_;  // by file
  std::map<std::tuple<FontFace, int, char32_t>, CachedGlyph> glyphs_;
};

}  // namespace engine::ui
