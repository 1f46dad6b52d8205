/*
 * Lends out the pixels of one frame at a time and puts them on screen. Acquire picks the memory
 * (the offscreen buffer, the window surface itself or a staging buffer) and returns the game's
 * part of it; Present ends the loan and updates the window, if there is one. Present has to follow
 * Acquire, because a surface locked by the first is unlocked by the second.
 */
#include "platform/render/software_framebuffer.h"

#include "platform/engine/log.h"
#include "platform/render/upright_column.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

namespace engine {

namespace {

// The layout of a format with four 8-bit channels on byte boundaries; a format without alpha
// lends its spare byte to the coverage.
std::optional<PixelLayout> LayoutOf(const SDL_PixelFormat& f) {
  if (f.BytesPerPixel != 4 || f.Rloss || f.Gloss || f.Bloss) return std::nullopt;
  if (f.Rshift % 8 || f.Gshift % 8 || f.Bshift % 8) return std::nullopt;
  const int used = 1 << (f.Rshift / 8) | 1 << (f.Gshift / 8) | 1 << (f.Bshift / 8);
  if (used == 0b1111 || __builtin_popcount(used) != 3) return std::nullopt;
  // Three distinct bytes are taken at this point, so exactly one is free and the loop ends at 24
  // at the latest. With red, green and blue at 16, 8 and 0, used is 0b0111 and alpha goes to 24;
  // at 24, 16 and 8, used is 0b1110 and alpha stays at 0.
  int alphaShift = 0;
  while (used & (1 << (alphaShift / 8))) alphaShift += 8;
  if (f.Amask && (f.Aloss || f.Ashift != alphaShift)) return std::nullopt;
  return PixelLayout{f.Rshift, f.Gshift, f.Bshift, alphaShift};
}

bool SameFrame(const PixelView& a, const PixelView& b) {
  return a.pixels == b.pixels && a.width == b.width && a.height == b.height && a.stride == b.stride &&
         a.layout == b.layout;
}

}  // namespace

std::unique_ptr<SoftwareFramebuffer> SoftwareFramebuffer::Offscreen(PixelSize size) {
  if (size.width <= 0 || size.height <= 0) {
    LogError("offscreen framebuffer not created: the size is empty");
    return nullptr;
  }
  std::unique_ptr<SoftwareFramebuffer> framebuffer(new SoftwareFramebuffer);
  framebuffer->ownSize_ = size;
  framebuffer->own_.resize(static_cast<std::size_t>(size.width) * size.height);
  return framebuffer;
}

std::unique_ptr<SoftwareFramebuffer> SoftwareFramebuffer::ForWindow(std::shared_ptr<void> sdlWindow, bool uprightColumn) {
  std::unique_ptr<SoftwareFramebuffer> framebuffer(new SoftwareFramebuffer);
  framebuffer->window_ = std::move(sdlWindow);
  framebuffer->uprightColumn_ = uprightColumn;
  if (!framebuffer->WindowSurface()) {
    LogError(std::string("window framebuffer not available: ") + SDL_GetError());
    return nullptr;
  }
  return framebuffer;
}

SDL_Surface* SoftwareFramebuffer::WindowSurface() const {
  return SDL_GetWindowSurface(static_cast<SDL_Window*>(window_.get()));
}

PixelSize SoftwareFramebuffer::size() const {
  if (!window_) return ownSize_;
  const SDL_Surface* surface = WindowSurface();
  if (!surface) return {};
  const ScreenRect column = GameArea({surface->w, surface->h}, uprightColumn_);
  return {column.width, column.height};
}

PixelView SoftwareFramebuffer::Acquire() {
  shown_ = {};
  if (!window_) return shown_ = {own_.data(), ownSize_.width, ownSize_.height, ownSize_.width, PixelLayout{}};
  SDL_Surface* surface = WindowSurface();
  if (!surface) return {};
  if (const std::optional<PixelLayout> layout = LayoutOf(*surface->format)) {
    // The lock comes before surface->pixels is read, and inPlace_ is set only after it succeeds,
    // so a failed lock is not recorded for Present to undo.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return {};
    inPlace_ = surface;
    // SDL's pitch counts bytes, the stride counts 32-bit pixels.
    shown_ = {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4, *layout};
  } else {
    ownSize_ = {surface->w, surface->h};
    own_.resize(static_cast<std::size_t>(surface->w) * surface->h);
    shown_ = {own_.data(), surface->w, surface->h, surface->w, PixelLayout{}};
  }
  const ScreenRect column = GameArea({shown_.width, shown_.height}, uprightColumn_);
  PaintSides(column);
  // The stride stays that of the whole frame, so a step down skips the sides: a 400-pixel column
  // at x 300 in a 1000-pixel frame starts at pixels + 300 and steps by 1000.
  return {shown_.pixels + column.x, column.width, column.height, shown_.stride, shown_.layout};
}

// A new or resized framebuffer holds nothing worth keeping, and a moved column leaves its old
// pixels behind; otherwise the sides still show the ground from before.
void SoftwareFramebuffer::PaintSides(const ScreenRect& column) {
  if (SameFrame(shown_, paintedFrame_) && column == paintedColumn_) return;
  paintedFrame_ = shown_;
  paintedColumn_ = column;
  // A column as wide as the frame has no sides, but it is recorded first, so a later narrower one
  // counts as a change and gets painted.
  if (column.width == shown_.width) return;
  const std::uint32_t ground = shown_.layout.Pack(kWindowGround);
  for (int y = 0; y < shown_.height; ++y) {
    std::uint32_t* row = shown_.pixels + static_cast<std::ptrdiff_t>(y) * shown_.stride;
    std::fill(row, row + column.x, ground);
    std::fill(row + column.x + column.width, row + shown_.width, ground);
  }
}

void SoftwareFramebuffer::Present() {
  shown_ = {};
  if (!window_) return;
  auto* window = static_cast<SDL_Window*>(window_.get());
  if (inPlace_) {
    if (SDL_MUSTLOCK(inPlace_)) SDL_UnlockSurface(inPlace_);
    inPlace_ = nullptr;
  } else if (SDL_Surface* surface = WindowSurface(); surface && surface->w == ownSize_.width && surface->h == ownSize_.height) {
    // Reached only when the surface still has the size the staging buffer was made for; after a
    // resize in mid-frame the copy is skipped, and the next Acquire takes the new size.
    SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_RGBA32, own_.data(), surface->w * 4,
                      surface->format->format, surface->pixels, surface->pitch);
  }
  SDL_UpdateWindowSurface(window);
}

}  // namespace engine
