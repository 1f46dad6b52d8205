#include "platform/render/software_canvas.h"

#include "platform/render/rect_union.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Below this many rows a band costs more to hand out than it saves; a few bands per thread let a
// fast thread take over from a slow one, and bands this short keep their rows in the cache while
// every draw over them is replayed.
constexpr int kMinBandRows = 64;
constexpr int kBandsPerThread = 3;
constexpr int kMostBands = 32;
// How far ahead in the last frame's list a draw is looked for: far enough to step over a few
// draws that are gone, near enough that a draw moved far up or down the order counts as changed
// in both places instead of marking everything between.
constexpr std::size_t kLookAhead = 16;
// Past this share of the frame, drawing it whole is cheaper than drawing its parts.
constexpr double kWholeFrameShare = 0.6;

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

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h = (h ^ v) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 31);
}

// Every byte of what a draw sends, eight at a time.
std::uint64_t Fingerprint(const void* data, std::size_t bytes, std::uint64_t h) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, p + i, 8);
    h = Mix(h, word);
  }
  for (; i < bytes; ++i) h = Mix(h, p[i]);
  return h;
}

// Whole pixels, a generous one either way of what the rasteriser can cover.
int PixelOf(float v, int fallback) {
  return std::isnan(v) ? fallback : static_cast<int>(std::clamp(std::floor(v), -1.0e6f, 1.0e6f));
}

bool SameTarget(const PixelView& a, const PixelView& b) {
  return a.pixels == b.pixels && a.width == b.width && a.height == b.height && a.stride == b.stride &&
         a.layout == b.layout;
}

}  // namespace

void SoftwareCanvas::DrawList::Reset() {
  vertices.clear();
  indices.clear();
  commands.clear();
  clear.reset();
}

SoftwareCanvas::SoftwareCanvas(int helpers)
    : workers_(helpers),
      bandRasterizers_(static_cast<std::size_t>(std::max(kBandsPerThread * workers_.threads(), kMostBands))),
      bandCommands_(bandRasterizers_.size()) {}

void SoftwareCanvas::Begin(const PixelView& target, Color clear) {
  // The frame rasterised last is what its pixels now show.
  if (finished_) {
    std::swap(last_, frame_);
    lastTarget_ = target_;
    lastValid_ = true;
  }
  finished_ = false;
  target_ = target;
  clip_.reset();
  frame_.Reset();
  frame_.clear = clear;
}

void SoftwareCanvas::Draw(std::span<const DrawVertex> vertices, std::span<const int> indices, const TexelImage* texture) {
  if (vertices.empty()) return;
  if (frame_.commands.empty() && !clip_ && CoversOpaquely(vertices, indices, texture, target_)) frame_.clear.reset();
  float x0 = vertices.front().position.x, x1 = x0, y0 = vertices.front().position.y, y1 = y0;
  for (const DrawVertex& v : vertices) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  Command c{frame_.vertices.size(), vertices.size(), frame_.indices.size(), indices.size(), texture,
            texture ? texture->id() : 0, clip_, PixelOf(y0, -(1 << 30)) - 1, PixelOf(y1, 1 << 30) + 1, {}, 0};
  const ScreenRect whole{0, 0, target_.width, target_.height};
  const ScreenRect bounds{PixelOf(x0, -(1 << 29)) - 1, c.top, 0, 0};
  c.reach = Intersect(Intersect({bounds.x, bounds.y, PixelOf(x1, 1 << 29) + 2 - bounds.x, c.bottom + 1 - c.top}, whole),
                      clip_.value_or(whole));
  std::uint64_t h = Mix(Mix(c.textureId, vertices.size()), indices.size());
  if (clip_) h = Mix(Mix(h, static_cast<std::uint32_t>(clip_->x) | std::uint64_t{static_cast<std::uint32_t>(clip_->y)} << 32),
                     static_cast<std::uint32_t>(clip_->width) | std::uint64_t{static_cast<std::uint32_t>(clip_->height)} << 32);
  h = Fingerprint(vertices.data(), vertices.size_bytes(), h);
  c.fingerprint = Fingerprint(indices.data(), indices.size_bytes(), h);
  frame_.commands.push_back(c);
  frame_.vertices.insert(frame_.vertices.end(), vertices.begin(), vertices.end());
  frame_.indices.insert(frame_.indices.end(), indices.begin(), indices.end());
}

void SoftwareCanvas::SetClip(std::optional<ScreenRect> clip) { clip_ = clip; }

bool SoftwareCanvas::SameDraw(const Command& a, const Command& b) const {
  if (a.fingerprint != b.fingerprint || a.vertexCount != b.vertexCount || a.indexCount != b.indexCount ||
      a.textureId != b.textureId || a.clip != b.clip)
    return false;
  return std::memcmp(last_.vertices.data() + a.firstVertex, frame_.vertices.data() + b.firstVertex,
                     a.vertexCount * sizeof(DrawVertex)) == 0 &&
         std::memcmp(last_.indices.data() + a.firstIndex, frame_.indices.data() + b.firstIndex,
                     a.indexCount * sizeof(int)) == 0;
}

// A pixel shows the same as last frame when the draws reaching it are the same, in the same
// order: so every pixel a draw outside an in-order match of the two lists can reach is drawn again.
std::vector<ScreenRect> SoftwareCanvas::ChangedSinceLastFrame() const {
  std::vector<ScreenRect> changed;
  const std::vector<Command>& before = last_.commands;
  std::size_t next = 0;
  for (const Command& c : frame_.commands) {
    const std::size_t end = std::min(before.size(), next + kLookAhead);
    std::size_t found = next;
    while (found < end && !SameDraw(before[found], c)) ++found;
    if (found == end) {
      changed.push_back(c.reach);
      continue;
    }
    for (; next < found; ++next) changed.push_back(before[next].reach);
    next = found + 1;
  }
  for (; next < before.size(); ++next) changed.push_back(before[next].reach);
  return DisjointUnion(changed);
}

void SoftwareCanvas::Finish() {
  if (!target_.pixels) return;
  const ScreenRect whole{0, 0, target_.width, target_.height};
  if (finished_) {
    // Drawn after the frame was read: the new draws go on top, which is what the whole list gives.
    if (frame_.commands.size() > drawnUpTo_) DrawInside(std::span(&whole, 1), drawnUpTo_, false);
    drawnUpTo_ = frame_.commands.size();
    return;
  }
  std::vector<ScreenRect> parts;
  if (!lastValid_ || !SameTarget(lastTarget_, target_) || last_.clear != frame_.clear)
    parts = {whole};
  else
    parts = ChangedSinceLastFrame();
  if (static_cast<double>(AreaOf(parts)) > kWholeFrameShare * static_cast<double>(AreaOf(std::span(&whole, 1))))
    parts = {whole};
  lastDrawnPixels_ = AreaOf(parts);
  if (!parts.empty()) DrawInside(parts, 0, true);
  drawnUpTo_ = frame_.commands.size();
  finished_ = true;
}

void SoftwareCanvas::DrawInside(std::span<const ScreenRect> parts, std::size_t firstCommand, bool clearFirst) {
  const int bands = std::clamp(target_.height / kMinBandRows, 1, static_cast<int>(bandRasterizers_.size()));
  workers_.Run(bands, [&](int band) {
    const int top = target_.height * band / bands, bottom = target_.height * (band + 1) / bands;
    SoftwareRasterizer& rasterizer = bandRasterizers_[static_cast<std::size_t>(band)];
    rasterizer.SetTarget(target_, top, bottom);
    std::vector<const Command*>& mine = bandCommands_[static_cast<std::size_t>(band)];
    mine.clear();
    for (std::size_t i = firstCommand; i < frame_.commands.size(); ++i) {
      const Command& c = frame_.commands[i];
      if (c.bottom >= top && c.top < bottom && c.reach.width > 0 && c.reach.height > 0) mine.push_back(&c);
    }
    for (const ScreenRect& part : parts) {
      if (part.y >= bottom || part.y + part.height <= top) continue;
      if (clearFirst && frame_.clear) {
        rasterizer.SetClip(part);
        rasterizer.Fill(*frame_.clear);
      }
      for (const Command* c : mine) {
        if (!Overlap(c->reach, part)) continue;
        rasterizer.SetClip(c->clip ? Intersect(*c->clip, part) : part);
        rasterizer.DrawTriangles(std::span(frame_.vertices).subspan(c->firstVertex, c->vertexCount),
                                 std::span(frame_.indices).subspan(c->firstIndex, c->indexCount), c->texture);
      }
    }
  });
}

void SoftwareCanvas::Release() { Begin({}, {}); }

}  // namespace engine
