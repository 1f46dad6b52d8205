#include "platform/ui/font_library.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine::ui {

namespace {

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

std::optional<std::filesystem::path> AskFontconfig() {
  FILE* pipe = popen("fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null", "r");
  if (!pipe) return std::nullopt;
  std::string out;
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
  pclose(pipe);
  if (out.empty() || !std::filesystem::exists(out)) return std::nullopt;
  return std::filesystem::path(out);
}

}  // namespace

struct FontLibrary::SizedFont {
  TTF_Font* font = nullptr;
  ~SizedFont() {
    if (font) TTF_CloseFont(font);
  }
};

FontLibrary& FontLibrary::Of(Engine& engine) {
  if (auto* library = engine.FindSystem<FontLibrary>()) return *library;
  return engine.AddSystem<FontLibrary>();
}

FontLibrary::~FontLibrary() {
  const bool opened = !fonts_.empty();
  fonts_.clear();
  if (opened) TTF_Quit();
}

std::optional<std::filesystem::path> FontLibrary::Locate() {
  if (const char* env = std::getenv("BOLTBOX_FONT"); env && *env) {
    if (std::filesystem::exists(env)) return std::filesystem::path(env);
    LogWarning(std::string("BOLTBOX_FONT names no file: ") + env);
  }
  return AskFontconfig();
}

bool FontLibrary::available() {
  if (!searched_) {
    searched_ = true;
    path_ = Locate();
    if (!path_) LogError("no font found (install fonts-dejavu-core or set BOLTBOX_FONT): text is not drawn");
  }
  return path_.has_value();
}

FontLibrary::SizedFont* FontLibrary::FontAt(int pixelSize) {
  if (!available() || pixelSize <= 0) return nullptr;
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second.get();
  if (fonts_.empty() && TTF_Init() != 0) {
    LogError(std::string("the font engine did not start: ") + TTF_GetError());
    return nullptr;
  }
  auto sized = std::make_unique<SizedFont>();
  sized->font = TTF_OpenFont(path_->string().c_str(), pixelSize);
  if (!sized->font) {
    LogError("font not opened: " + path_->string() + ": " + TTF_GetError());
    if (fonts_.empty()) TTF_Quit();
    return nullptr;
  }
  return fonts_.emplace(pixelSize, std::move(sized)).first->second.get();
}

const Glyph& FontLibrary::GlyphFor(SizedFont& font, int pixelSize, char32_t codepoint) {
  const auto key = std::make_pair(pixelSize, codepoint);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph glyph;
  int minx = 0, maxx = 0, miny = 0, maxy = 0;
  TTF_GlyphMetrics32(font.font, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &glyph.advance);
  if (SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font.font, static_cast<Uint32>(codepoint), {255, 255, 255, 255})) {
    if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0)) {
      RgbaImage image(rgba->w, rgba->h);
      for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.bytes() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
      if (maxx > minx) glyph.texture = Texture::Create(std::move(image));
      SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(rendered);
  }
  return glyphs_.emplace(key, std::move(glyph)).first->second;
}

GlyphRun FontLibrary::Layout(std::string_view utf8, int pixelSize) {
  GlyphRun run;
  SizedFont* font = FontAt(pixelSize);
  if (!font) return run;
  run.lineHeight = static_cast<float>(TTF_FontHeight(font->font));
  float pen = 0;
  char32_t previous = 0;
  for (char32_t cp : DecodeUtf8(utf8)) {
    if (previous)
      pen += static_cast<float>(
          TTF_GetFontKerningSizeGlyphs32(font->font, static_cast<Uint32>(previous), static_cast<Uint32>(cp)));
    const Glyph& glyph = GlyphFor(*font, pixelSize, cp);
    if (glyph.texture) run.glyphs.push_back({glyph.texture, {pen, 0}});
    pen += static_cast<float>(glyph.advance);
    previous = cp;
  }
  run.width = pen;
  return run;
}

}  // namespace engine::ui
