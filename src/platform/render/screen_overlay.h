#pragma once
// Something drawn over the world in screen pixels after every renderer (UI canvases).
namespace engine {

class Painter;

class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  // Overlays with a higher order are drawn later, on top.
  virtual int overlayOrder() const = 0;
  virtual void DrawOverlay(Painter& painter) = 0;
};

}  // namespace engine
