/*
 * Converts between rows of four-byte RGBA pixels in memory and image files, through SDL surfaces.
 * Saving wraps the pixels in a surface and hands it to the image library's writer; loading decodes
 * to a surface, converts it to RGBA byte order and copies it out. Outside Emscripten both library
 * functions are looked up at run time, so either can be absent, which is logged and reported as
 * failure.
 */
#include "platform/render/rgba_image.h"

#include "platform/engine/log.h"

#include <SDL.h>
#if defined(__EMSCRIPTEN__)
#include <SDL_image.h>
#else
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using SavePngFn = int (*)(SDL_Surface*, const char*);
using DecodeImageFn = SDL_Surface* (*)(SDL_RWops*, int);

#if !defined(__EMSCRIPTEN__)
// Only screenshots and the tutorial pages touch PNGs, so the image library (and the codecs it pulls
// in) is loaded the first time one is written or read, not at every start; the answer is remembered.
void* ImageLibrary() {
  // The static's initialiser runs once even with several threads calling. A failed load is kept as
  // null too, so it is logged once and not tried again.
  static void* const library = [] {
    void* opened = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!opened) LogError(std::string("png: the image library is not there: ") + dlerror());
    return opened;
  }();
  return library;
}
#endif

SavePngFn PngWriter() {
#if defined(__EMSCRIPTEN__)
  return &IMG_SavePNG;
#else
  void* library = ImageLibrary();
  // Null both when the library is missing and when it lacks the symbol; callers test for it before
  // calling.
  return library ? reinterpret_cast<SavePngFn>(dlsym(library, "IMG_SavePNG")) : nullptr;
#endif
}

DecodeImageFn ImageDecoder() {
#if defined(__EMSCRIPTEN__)
  return &IMG_Load_RW;
#else
  void* library = ImageLibrary();
  return library ? reinterpret_cast<DecodeImageFn>(dlsym(library, "IMG_Load_RW")) : nullptr;
#endif
}

// Takes the loaded surface, whatever its format.
std::optional<RgbaImage> FromSurface(SDL_Surface* loaded, std::string_view name) {
  // The conversion makes a new surface, so the loaded one is freed here whether or not it
  // succeeded.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    LogError("png not read from " + std::string(name) + ": " + SDL_GetError());
    return std::nullopt;
  }
  RgbaImage image(rgba->w, rgba->h);
  const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
  // Copied row by row because a surface's pitch may exceed width * 4, while the image's rows are
  // packed without padding.
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(rows + static_cast<std::size_t>(y) * rgba->pitch, static_cast<std::size_t>(rgba->w) * 4,
                image.bytes() + static_cast<std::size_t>(y) * rgba->w * 4);
  SDL_FreeSurface(rgba);
  return image;
}

// Clamps, then rounds to nearest: 0.5 gives 127.5 and so 128, and 1.2 gives 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Rgba8 ToRgba8(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

// Negative sizes become 0, giving an image with no pixels. The pixel count reads the clamped
// members, so both must be declared before pixels_.
RgbaImage::RgbaImage(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

bool RgbaImage::SavePng(const std::filesystem::path& path) const {
  if (empty()) {
    LogError("png not written: the image is empty");
    return false;
  }
  const SavePngFn writePng = PngWriter();
  if (!writePng) {
    LogError("png not written to " + path.string() + ": no PNG writer");
    return false;
  }
  // The surface borrows this image's pixels without copying, so freeing it below leaves them
  // alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bytes()), width_, height_, 32,
                                                            width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    LogError(std::string("png not written: ") + SDL_GetError());
    return false;
  }
  const bool ok = writePng(surface, path.string().c_str()) == 0;
  if (!ok) LogError("png not written to " + path.string() + ": " + SDL_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

std::optional<RgbaImage> RgbaImage::LoadPng(std::string_view bytes, std::string_view name) {
  const DecodeImageFn decode = ImageDecoder();
  if (!decode) {
    LogError("png not read from " + std::string(name) + ": no PNG reader");
    return std::nullopt;
  }
  // The stream reads the caller's bytes in place, and the final 1 has the decoder close it, even
  // when decoding fails.
  SDL_Surface* loaded = decode(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!loaded) {
    LogError("png not read from " + std::string(name) + ": " + SDL_GetError());
    return std::nullopt;
  }
  return FromSurface(loaded, name);
}

}  // namespace engine
