/*
 * Turns UTF-8 text into positioned glyph pictures, or into a size alone, for one of two font
 * faces. A request resolves the face to a file once, takes that file's single open font at the
 * wanted pixel size, then walks the text code point by code point, adding kerning and advances.
 * Metrics and pictures are cached per face, size and code point, so repeated text renders nothing
 * again. The open-font map doubles as the record of whether SDL_ttf is running: it is started
 * before the first font opens and shut down after the last one closes.
 */
#include "platform/ui/font_library.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace engine::ui {

namespace {

// The lead byte tells how many continuation bytes follow, and each of those adds six bits. For E2
// 86 92, extra is 2 and the mask 0x0F, so cp goes 2, 134, 8594 (U+2192, an arrow). A sequence cut
// off by the end of the text stops at its last byte instead of reading past it.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// The pattern's family up to its first ':' ("Comfortaa:bold" -> "Comfortaa").
std::string FamilyOf(const char* pattern) {
  const std::string text(pattern);
  return text.substr(0, text.find(':'));
}

// Fontconfig answers with its nearest match even when the wanted family is not installed, so the
// family is compared, ignoring case, unless the search accepts any.
std::optional<std::filesystem::path> AskFontconfig(const FontSearch& search) {
  if (!FcInit()) return std::nullopt;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(search.fontconfigPattern));
  if (!pattern) return std::nullopt;
  // FcFontMatch expects a pattern that has been through both substitutions.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<std::filesystem::path> found;
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  const bool sameFamily = FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                          strcasecmp(reinterpret_cast<const char*>(family), FamilyOf(search.fontconfigPattern).c_str()) == 0;
  if ((search.anyFamily || sameFamily) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      std::filesystem::exists(reinterpret_cast<const char*>(file)))
    found = std::filesystem::path(reinterpret_cast<const char*>(file));
  // The file and family strings belong to the match, so the path is copied out before this frees
  // them.
  FcPatternDestroy(match);
  return found;
}

}  // namespace

// The body face takes whatever family fontconfig offers, since some text is better than none; the
// display face insists on its own, because it can fall back to the body face.
const FontSearch& SearchFor(FontFace face) {
  static const FontSearch body{"BOLTBOX_FONT", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}, "DejaVu Sans", true};
  static const FontSearch display{
      "BOLTBOX_DISPLAY_FONT", {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"}, "Comfortaa:bold", false};
  return face == FontFace::Display ? display : body;
}

// One open font per file, at the size asked for last: every size opened apart kept its own copy
// of the file's tables (about a quarter of a megabyte each).
struct FontLibrary::SizedFont {
  TTF_Font* font = nullptr;
  int pixelSize = 0;
  ~SizedFont() {
    if (font) TTF_CloseFont(font);
  }
};

FontLibrary& FontLibrary::Of(Engine& engine) {
  if (auto* library = engine.FindSystem<FontLibrary>()) return *library;
  return engine.AddSystem<FontLibrary>();
}

// Fonts must close while SDL_ttf is still running, so the map is cleared before TTF_Quit. With no
// font open there is no TTF_Init left to balance.
FontLibrary::~FontLibrary() {
  const bool opened = !fonts_.empty();
  fonts_.clear();
  if (opened) TTF_Quit();
}

// The environment variable wins, then the packaged files, then fontconfig. A variable naming a
// missing file is logged and the search goes on; an empty one counts as unset.
std::optional<std::filesystem::path> FontLibrary::Locate(FontFace face) {
  const FontSearch& search = SearchFor(face);
  if (const char* env = std::getenv(search.variable); env && *env) {
    if (std::filesystem::exists(env)) return std::filesystem::path(env);
    LogWarning(std::string(search.variable) + " names no file: " + env);
  }
  for (const std::filesystem::path& file : search.packaged)
    if (std::filesystem::exists(file)) return file;
  return AskFontconfig(search);
}

FontLibrary::Face& FontLibrary::Resolved(FontFace face) {
  Face& entry = faces_[static_cast<std::size_t>(face)];
  if (!entry.searched) {
    // Set whether or not a file turns up, so a failed search is neither repeated nor logged again.
    entry.searched = true;
    entry.path = Locate(face);
    if (face == FontFace::Body && !entry.path)
      LogError("no font found (install fonts-dejavu-core or set BOLTBOX_FONT): text is not drawn");
    if (face == FontFace::Display && !entry.path)
      LogWarning("no display font found (install fonts-comfortaa or set BOLTBOX_DISPLAY_FONT): titles use the body font");
  }
  return entry;
}

// The body face alone decides, as the display face falls back to it.
bool FontLibrary::available() { return Resolved(FontFace::Body).path.has_value(); }

std::optional<std::filesystem::path> FontLibrary::fileOf(FontFace face) {
  if (face == FontFace::Display && Resolved(face).path) return Resolved(face).path;
  return Resolved(FontFace::Body).path;
}

// Returns null when there is no file, the size is not positive or SDL_ttf fails. The map owns the
// font, and a later call for the same file with another size resizes that same object, so finish
// with one size before asking for the next.
FontLibrary::SizedFont* FontLibrary::FontAt(FontFace face, int pixelSize) {
  const std::optional<std::filesystem::path> path = fileOf(face);
  if (!path || pixelSize <= 0) return nullptr;
  const std::string file = path->string();
  if (auto it = fonts_.find(file); it != fonts_.end()) {
    SizedFont& open = *it->second;
    if (open.pixelSize != pixelSize) {
      if (TTF_SetFontSize(open.font, pixelSize) != 0) {
        LogError("font not sized: " + file + ": " + TTF_GetError());
        return nullptr;
      }
      open.pixelSize = pixelSize;
    }
    return &open;
  }
  if (fonts_.empty() && TTF_Init() != 0) {
    LogError(std::string("the font engine did not start: ") + TTF_GetError());
    return nullptr;
  }
  auto sized = std::make_unique<SizedFont>();
  sized->font = TTF_OpenFont(file.c_str(), pixelSize);
  sized->pixelSize = pixelSize;
  if (!sized->font) {
    LogError("font not opened: " + file + ": " + TTF_GetError());
    // Undoes the TTF_Init above, so that an empty map still means SDL_ttf is not running.
    if (fonts_.empty()) TTF_Quit();
    return nullptr;
  }
  return fonts_.emplace(file, std::move(sized)).first->second.get();
}

// The font must already stand at pixelSize, because the key records that size without checking it.
// Measuring stores metrics only; the picture is added to the same entry when a layout first needs
// it.
const Glyph& FontLibrary::GlyphFor(SizedFont& font, FontFace face, int pixelSize, char32_t codepoint, bool picture) {
  const auto key = std::make_tuple(face, pixelSize, codepoint);
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) {
    CachedGlyph cached;
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
    TTF_GlyphMetrics32(font.font, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &cached.glyph.advance);
    // A glyph with no ink (a space) has no picture to make.
    cached.rendered = maxx <= minx;
    it = glyphs_.emplace(key, std::move(cached)).first;
  }
  CachedGlyph& cached = it->second;
  if (!picture || cached.rendered) return cached.glyph;
  // Set before rendering, so a glyph that fails to render is not tried again on every layout.
  cached.rendered = true;
  if (SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font.font, static_cast<Uint32>(codepoint), {255, 255, 255, 255})) {
    if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0)) {
      RgbaImage image(rgba->w, rgba->h);
      // Copied row by row because a surface's pitch may exceed width * 4, while the image's rows
      // are packed tight.
      for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.bytes() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
      cached.glyph.texture = Texture::CreateForDrawing(std::move(image));
      SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(rendered);
  }
  return cached.glyph;
}

// Counts textures, not the rendered flag, which is also set for blank glyphs and failed renders.
std::size_t FontLibrary::renderedGlyphCount() const {
  return static_cast<std::size_t>(
      std::count_if(glyphs_.begin(), glyphs_.end(), [](const auto& entry) { return entry.second.glyph.texture != nullptr; }));
}

GlyphRun FontLibrary::Layout(std::string_view utf8, int pixelSize, FontFace face) { return Run(utf8, pixelSize, face, true); }

// Shares Run with Layout, so the measured width matches the drawn one, but creates no textures.
Vec2 FontLibrary::Measure(std::string_view utf8, int pixelSize, FontFace face) {
  const GlyphRun run = Run(utf8, pixelSize, face, false);
  return {run.width, run.lineHeight};
}

// With advances 10 and 8 and a kerning of -1, the second glyph sits at 9 and the width is 17.
// Empty text has width 0 but still gets the font's line height.
GlyphRun FontLibrary::Run(std::string_view utf8, int pixelSize, FontFace face, bool pictures) {
  GlyphRun run;
  // Without a display file of its own the display face is the body face, glyphs included.
  if (face == FontFace::Display && !Resolved(face).path) face = FontFace::Body;
  SizedFont* font = FontAt(face, pixelSize);
  if (!font) return run;
  run.lineHeight = static_cast<float>(TTF_FontHeight(font->font));
  float pen = 0;
  char32_t previous = 0;
  for (char32_t cp : DecodeUtf8(utf8)) {
    if (previous)
      pen += static_cast<float>(
          TTF_GetFontKerningSizeGlyphs32(font->font, static_cast<Uint32>(previous), static_cast<Uint32>(cp)));
    // A sign the display face lacks (an arrow, a heart) is taken from the body face.
    SizedFont* from = font;
    FontFace fromFace = face;
    if (face == FontFace::Display && !TTF_GlyphIsProvided32(font->font, static_cast<Uint32>(cp))) {
      // Asked for at the same pixelSize, so font keeps its size even if both faces resolve to one
      // file.
      if (SizedFont* body = FontAt(FontFace::Body, pixelSize)) {
        from = body;
        fromFace = FontFace::Body;
      }
    }
    const Glyph& glyph = GlyphFor(*from, fromFace, pixelSize, cp, pictures);
    // A space adds no glyph to the run but still moves the pen.
    if (glyph.texture) run.glyphs.push_back({glyph.texture, {pen, 0}});
    pen += static_cast<float>(glyph.advance);
    previous = cp;
  }
  run.width = pen;
  return run;
}

}  // namespace engine::ui
