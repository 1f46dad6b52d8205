#pragma once
// What the game may ask about the screen: its size in pixels, the safe area that notches and
// rounded corners leave free, and the frame rate the main loop aims for. The window (or a test)
// writes it; the renderer keeps the size in step with what it draws into.
#include "platform/engine/engine_system.h"
#include "platform/render/render_backend.h"

#include <optional>

namespace engine {

class Engine;

class Screen : public EngineSystem {
 public:
  static Screen& Of(Engine& engine);

  PixelSize size() const { return size_; }
  int width() const { return size_.width; }
  int height() const { return size_.height; }
  void setSize(PixelSize size) { size_ = size; }
  // In pixels from the top-left corner; the whole screen unless the platform reports less.
  ScreenRect safeArea() const { return safeArea_.value_or(ScreenRect{0, 0, size_.width, size_.height}); }
  void setSafeArea(std::optional<ScreenRect> area) { safeArea_ = area; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

 private:
  PixelSize size_{540, 960};
  std::optional<ScreenRect> safeArea_;
  int targetFrameRate_ = 60;
};

}  // namespace engine
