#pragma once
// The pixels the software path draws into: a buffer of its own (offscreen), or a window's
// framebuffer, drawn into in place when it keeps 32-bit pixels and through a staging buffer
// copied over at present otherwise. A window's framebuffer is fetched again at every frame, so
// a resize is followed.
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
  static std::unique_ptr<SoftwareFramebuffer> ForWindow(std::shared_ptr<void> sdlWindow);

  PixelSize size() const;
  // The pixels to draw this frame into.
  PixelView Acquire();
  // Shows the frame (a window) and lets go of the pixels until the next Acquire.
  void Present();

 private:
  SoftwareFramebuffer() = default;
  SDL_Surface* WindowSurface() const;

  std::shared_ptr<void> window_;
  PixelSize ownSize_;
  std::vector<std::uint32_t> own_;  // the offscreen pixels, or staging for a window of another format
  SDL_Surface* inPlace_ = nullptr;  // the window surface this frame is drawn straight into
};

}  // namespace engine
