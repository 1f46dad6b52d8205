#pragma once
// Draws into a window or into offscreen pixels that need no video driver at all (screenshots,
// benchmarks, pixel tests). By default on the CPU with the game's own rasteriser, straight into
// the window's framebuffer; through an accelerated SDL_Renderer when a window asks for one. A
// window may keep the game in an upright column on the dark ground (upright_column.h): the output
// is then the column, and every draw and clip is in the column's pixels.
#include "platform/render/render_backend.h"

#include <cstdint>
#include <memory>

namespace engine {

class SdlRenderBackend : public RenderBackend {
 public:
  // A software backend drawing into pixels of its own; null (and an error logged) on failure.
  static std::unique_ptr<SdlRenderBackend> Offscreen(PixelSize size);
  ~SdlRenderBackend() override;

  PixelSize outputSize() const override;
  float featherPixels() const override;
  void BeginFrame(Color clear) override;
  void DrawGeometry(std::span<const DrawVertex> vertices, std::span<const int> indices,
                    const Texture* texture) override;
  void SetClip(std::optional<ScreenRect> clip) override;
  // A window's whole frame, with the ground beside its column.
  std::optional<RgbaImage> ReadPixels() override;
  void Present() override;

  // The number of textures currently uploaded (released ones are dropped at Present).
  std::size_t uploadedTextureCount() const;
  // Software drawing: the pixels the last frame drew again (the parts that changed).
  std::int64_t lastDrawnPixels() const;

 private:
  friend class Window;
  struct Impl;
  explicit SdlRenderBackend(std::unique_ptr<Impl> impl);
  // For Window: a backend on its native SDL window (software unless accelerated is asked for),
  // keeping the window alive for as long as the backend lives.
  static std::unique_ptr<SdlRenderBackend> ForNativeWindow(std::shared_ptr<void> sdlWindow, bool accelerated,
                                                           bool uprightColumn);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
