#include "platform/render/software_canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Below this many rows a band costs more to hand out than it saves; a few bands per thread let a
// fast thread take over from a slow one, and bands this short keep their rows in the cache while
// every draw over them is replayed.
constexpr int kMinBandRows = 64;
constexpr int kBandsPerThread = 3;
constexpr int kMostBands = 32;

// An opaque picture drawn upright over the whole target (a backdrop) leaves nothing of the clear.
bool CoversOpaquely(std::span<const DrawVertex> vertices, std::span<const int> indices, const TexelImage* texture,
                    const PixelView& target) {
  if (!texture || !texture->opaque() || vertices.size() != 4 || indices.size() != 6) return false;
  float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
  for (const DrawVertex& v : vertices) {
    if (!(v.color == Color{1, 1, 1, 1})) return false;
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  for (const DrawVertex& v : vertices)
    if ((v.position.x != x0 && v.position.x != x1) || (v.position.y != y0 && v.position.y != y1)) return false;
  return x0 <= 0 && y0 <= 0 && x1 >= static_cast<float>(target.width) && y1 >= static_cast<float>(target.height);
}

}  // namespace

SoftwareCanvas::SoftwareCanvas(int helpers)
    : workers_(helpers),
      bandRasterizers_(static_cast<std::size_t>(std::max(kBandsPerThread * workers_.threads(), kMostBands))) {}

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
  if (commands_.empty() && !clip_ && CoversOpaquely(vertices, indices, texture, target_)) clear_.reset();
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
