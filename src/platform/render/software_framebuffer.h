#pragma once
// The pixels the software path draws into: a buffer of its own (offscreen), or a window's
// framebuffer, drawn into in place when it keeps 32-bit pixels and through a staging buffer
// copied over at present otherwise. A window's framebuffer is fetched again at every frame, so
// a resize is followed. A window may keep the game in an upright column (upright_column.h): the
// game draws into the column's pixels only, and the sides are painted with the ground whenever
// the framebuffer is new, resized or the column moves, never in between.
#include "platform/render/software_rasterizer.h"

#include <memory>
#include <vector>

struct SDL_Surface;

namespace engine {

class SoftwareFramebuffer {
 public:
  static std::unique_ptr<SoftwareFramebuffer> Offscreen(PixelSize size);
  // Null (and an error logged) when the window gives no framebuffer. The window stays open while
  // the framebuffer lives.
  static std::unique_ptr<SoftwareFramebuffer> ForWindow(std::shared_ptr<void> sdlWindow, bool uprightColumn);

  // The pixels the game draws into (the column of a window that keeps one).
  PixelSize size() const;
  // The game's pixels to draw this frame into.
  PixelView Acquire();
  // All the pixels this frame shows, the sides included; valid from Acquire to Present.
  const PixelView& shown() const { return shown_; }
  // Shows the frame (a window) and lets go of the pixels until the next Acquire.
  void Present();

 private:
  SoftwareFramebuffer() = default;
  SDL_Surface* WindowSurface() const;
  void PaintSides(const ScreenRect& column);

  std::shared_ptr<void> window_;
  bool uprightColumn_ = false;
  PixelSize ownSize_;
  std::vector<std::uint32_t> own_;  // the offscreen pixels, or staging for a window of another format
  SDL_Surface* inPlace_ = nullptr;  // the window surface this frame is drawn straight into
  PixelView shown_;
  // What the sides were last painted for: the pixels, and the column in them.
  PixelView paintedFrame_;
  ScreenRect paintedColumn_;
};

}  // namespace engine
