#pragma once
// The headless backend: draws nothing and keeps a list of what it was asked to draw this frame, so
// tests and scripted runs can check order, colours and placement without pixels.
#include "platform/render/render_backend.h"

#include <cstdint>
#include <vector>

namespace engine {

struct RecordedDraw {
  std::size_t vertexCount = 0;
  std::size_t indexCount = 0;
  std::uint64_t textureId = 0;  // 0 without a texture
  Color color;                  // of the first vertex
  Vec2 boundsMin, boundsMax;    // screen pixels
  std::optional<ScreenRect> clip;
};

class RecordingRenderBackend : public RenderBackend {
 public:
  explicit RecordingRenderBackend(PixelSize size = {540, 960}) : size_(size) {}

  void setOutputSize(PixelSize size) { size_ = size; }
  PixelSize outputSize() const override { return size_; }
  // It records what was drawn shape by shape, as tests and scripted runs read it.
  bool takesPiecePictures() const override { return false; }
  void BeginFrame(Color clear) override;
  void DrawGeometry(std::span<const DrawVertex> vertices, std::span<const int> indices,
                    const Texture* texture) override;
  void SetClip(std::optional<ScreenRect> clip) override { clip_ = clip; }
  std::optional<RgbaImage> ReadPixels() override { return std::nullopt; }
  void Present() override { ++presentedFrames_; }

  // The draws since the last BeginFrame, in submission order.
  const std::vector<RecordedDraw>& draws() const { return draws_; }
  Color clearColor() const { return clear_; }
  int presentedFrames() const { return presentedFrames_; }

 private:
  PixelSize size_;
  Color clear_{};
  std::optional<ScreenRect> clip_;
  std::vector<RecordedDraw> draws_;
  int presentedFrames_ = 0;
};

}  // namespace engine
