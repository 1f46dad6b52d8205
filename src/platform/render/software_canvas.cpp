#include "platform/render/software_canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Below this many rows a band costs more to hand out than it saves; a few bands per thread let a
// fast thread take over from a slow one.
constexpr int kMinBandRows = 64;
constexpr int kBandsPerThread = 3;

}  // namespace

SoftwareCanvas::SoftwareCanvas(int helpers)
    : workers_(helpers), bandRasterizers_(static_cast<std::size_t>(kBandsPerThread * workers_.threads())) {}

void SoftwareCanvas::Begin(const PixelView& target, Color clear) {
  target_ = target;
  clear_ = clear;
  clip_.reset();
  vertices_.clear();
  indices_.clear();
  commands_.clear();
}

void SoftwareCanvas::Draw(std::span<const DrawVertex> vertices, std::span<const int> indices, const TexelImage* texture) {
  if (vertices.empty()) return;
  float top = vertices.front().position.y, bottom = top;
  for (const DrawVertex& v : vertices) top = std::min(top, v.position.y), bottom = std::max(bottom, v.position.y);
  // Rows a band must replay the draw for (a generous pixel either way; NaN reaches every band).
  const auto row = [](float y, int fallback) {
    return std::isnan(y) ? fallback : static_cast<int>(std::clamp(std::floor(y), -1.0e6f, 1.0e6f));
  };
  commands_.push_back({vertices_.size(), vertices.size(), indices_.size(), indices.size(), texture, clip_,
                       row(top, -(1 << 30)) - 1, row(bottom, 1 << 30) + 1});
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
}

void SoftwareCanvas::SetClip(std::optional<ScreenRect> clip) { clip_ = clip; }

void SoftwareCanvas::Finish() {
  if (!target_.pixels || (!clear_ && commands_.empty())) return;
  const int bands = std::clamp(target_.height / kMinBandRows, 1, static_cast<int>(bandRasterizers_.size()));
  workers_.Run(bands, [&](int band) {
    const int top = target_.height * band / bands, bottom = target_.height * (band + 1) / bands;
    SoftwareRasterizer& rasterizer = bandRasterizers_[static_cast<std::size_t>(band)];
    rasterizer.SetTarget(target_, top, bottom);
    if (clear_) rasterizer.Clear(*clear_);
    for (const Command& c : commands_) {
      if (c.bottom < top || c.top >= bottom) continue;
      rasterizer.SetClip(c.clip);
      rasterizer.DrawTriangles(std::span(vertices_).subspan(c.firstVertex, c.vertexCount),
                               std::span(indices_).subspan(c.firstIndex, c.indexCount), c.texture);
    }
  });
  clear_.reset();
  vertices_.clear();
  indices_.clear();
  commands_.clear();
}

void SoftwareCanvas::Release() {
  Begin({}, {});
  clear_.reset();
}

}  // namespace engine
