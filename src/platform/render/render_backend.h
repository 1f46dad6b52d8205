#pragma once
// The one drawing interface: triangles with per-vertex colour and an optional texture, an optional
// clip rectangle, a frame clear and present. Everything the game draws is tessellated above it
// (see Painter), so the SDL backend and the headless one receive exactly the same calls.
#include "platform/engine/math.h"
#include "platform/render/rgba_image.h"

#include <optional>
#include <span>

namespace engine {

class Texture;

struct DrawVertex {
  Vec2 position;  // screen pixels
  Color color;
  Vec2 uv;  // 0..1 across the texture; ignored without one
};

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const ScreenRect&) const = default;
};

struct PixelSize {
  int width = 0, height = 0;
  constexpr bool operator==(const PixelSize&) const = default;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // The size drawn into, in pixels (a window's drawable size on high-DPI screens).
  virtual PixelSize outputSize() const = 0;
  // How wide the fading ring around filled shapes should be. One pixel is exact for rasterisers
  // with sub-pixel vertices; one that snaps vertices to whole pixels needs more to stay smooth.
  virtual float featherPixels() const { return 1.0f; }
  // Whether pieces may reach it as quads of their pictures (see PieceCache) rather than as the
  // shapes they are made of.
  virtual bool takesPiecePictures() const { return true; }
  virtual void BeginFrame(Color clear) = 0;
  virtual void DrawGeometry(std::span<const DrawVertex> vertices, std::span<const int> indices,
                            const Texture* texture) = 0;
  virtual void SetClip(std::optional<ScreenRect> clip) = 0;
  // The frame drawn so far; nothing when the backend keeps no pixels.
  virtual std::optional<RgbaImage> ReadPixels() = 0;
  virtual void Present() = 0;
};

}  // namespace engine
