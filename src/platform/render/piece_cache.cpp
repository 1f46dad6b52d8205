/*
 * Shows each piece as one textured quad taken from a picture kept for its look and quantized
 * scale. Draw turns the painter's transform into a key and finds the entry or has Make build it:
 * Make replays the piece into a capturing backend, rasterizes the captured triangles in software
 * and keeps the result as a texture. Draw stamps entries with the frame counter that EndFrame
 * advances, so EndFrame belongs after the frame's drawing. The running pixel total must change
 * with every entry added or erased.
 */
#include "platform/render/piece_cache.h"

#include "platform/render/look_hash.h"
#include "platform/render/painter.h"
#include "platform/render/software_rasterizer.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr int kScaleSteps = 128;         // per doubling: pictures differ in scale by about 0.5 %
constexpr std::uint64_t kIdleFrames = 600;  // a picture not shown for ten seconds is dropped
constexpr int kLargestSide = 4096;

// Keeps what a piece draws, in pixels around its origin, instead of drawing it.
class Capture : public RenderBackend {
 public:
  // Each call's indices count from that call's own first vertex and are stored unshifted, so the
  // ranges must stay paired when replayed.
  struct Part {
    std::size_t firstVertex, vertexCount, firstIndex, indexCount;
  };

  explicit Capture(float feather) : feather_(feather) {}
  PixelSize outputSize() const override { return {kLargestSide, kLargestSide}; }
  float featherPixels() const override { return feather_; }
  void BeginFrame(Color) override {}
  void DrawGeometry(std::span<const DrawVertex> v, std::span<const int> idx, const Texture* texture) override {
    // Only the fact that a texture was used is kept, not which one, so such a piece cannot be
    // replayed from the capture.
    textured = textured || texture;
    parts.push_back({vertices.size(), v.size(), indices.size(), idx.size()});
    vertices.insert(vertices.end(), v.begin(), v.end());
    indices.insert(indices.end(), idx.begin(), idx.end());
  }
  void SetClip(std::optional<ScreenRect>) override {}
  std::optional<RgbaImage> ReadPixels() override { return std::nullopt; }
  void Present() override {}

  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  std::vector<Part> parts;
  bool textured = false;

 private:
  float feather_;
};

// Premultiplied RGBA texels back to straight alpha; drawing premultiplies them again to the same
// bytes.
RgbaImage Unpremultiplied(const std::vector<std::uint32_t>& texels, int width, int height) {
  RgbaImage image(width, height);
  const PixelLayout rgba;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgba8 p = rgba.Unpack(texels[static_cast<std::size_t>(y) * width + x]);
      if (p.a == 0) continue;
      auto straight = [a = p.a](std::uint8_t v) {
        // Rounds to nearest: alpha 128 with a stored 64 gives (64 * 255 + 64) / 128 = 128.
        return static_cast<std::uint8_t>(std::min(255, (v * 255 + a / 2) / a));
      };
      image.Set(x, y, {straight(p.r), straight(p.g), straight(p.b), p.a});
    }
  return image;
}

}  // namespace

void PieceCache::Draw(Painter& painter, std::uint64_t look, const std::function<void(Painter&)>& draw) {
  const Affine2D t = painter.transform();
  // The map is a turn times an upright part (scale, and shear from a skewed parent); only the
  // upright part changes the picture.
  const float length = std::hypot(t.a, t.b);
  // Written as a negated comparison so that a NaN length also takes the direct path.
  if (look == 0 || painter.currentClip() || !(length > 1e-6f) || !std::isfinite(t.tx) || !std::isfinite(t.ty)) {
    draw(painter);
    return;
  }
  const float cs = t.a / length, sn = t.b / length;
  // The second column seen with the turn undone. For a quarter turn at scale 2 (a 0, b 2, c -2, d
  // 0) this gives shear 0 and upright 2; a negative upright means the piece is mirrored.
  const float shear = cs * t.c + sn * t.d, upright = -sn * t.c + cs * t.d;
  // A map flattened to a line has no usable inverse for Make, and its logarithm would run off to
  // minus infinity.
  if (!(std::abs(upright) > 1e-6f)) {
    draw(painter);
    return;
  }
  // Goes through a signed integer because scales below 1 give negative steps: 0.5 becomes -128,
  // which wraps predictably.
  auto step = [](float v) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(v))); };
  // Turn and position are left out, so a spinning or moving piece keeps its picture. The mirror
  // flag is added separately because the logarithm sees only the absolute value.
  const std::uint64_t key = LookHash()
                                .Add(look)
                                .Add(step(std::log2(length) * kScaleSteps))
                                .Add(step(std::log2(std::abs(upright)) * kScaleSteps))
                                .Add(std::uint64_t{upright < 0})
                                .Add(step(shear / length * kScaleSteps))
                                .value();
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry made = Make(painter, t, draw);
    pixels_ += made.pixels;
    it = entries_.emplace(key, std::move(made)).first;
  }
  // References into an unordered_map survive rehashing, so this one holds even if the direct draw
  // below adds other pieces.
  Entry& entry = it->second;
  entry.lastUsed = frame_;
  if (entry.direct) draw(painter);
  if (!entry.picture) return;
  // The current transform replaces the one the picture was made with, which supplies the new turn
  // and position and the small scale difference within a step.
  const Affine2D toScreen = t * entry.pictureToLocal;
  const float w = static_cast<float>(entry.picture->width()), h = static_cast<float>(entry.picture->height());
  const Color white{1, 1, 1, 1};
  const DrawVertex quad[4] = {{toScreen.Apply({0, 0}), white, {0, 0}},
                              {toScreen.Apply({w, 0}), white, {1, 0}},
                              {toScreen.Apply({w, h}), white, {1, 1}},
                              {toScreen.Apply({0, h}), white, {0, 1}}};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  painter.backend().DrawGeometry(quad, kQuad, entry.picture.get());
}

PieceCache::Entry PieceCache::Make(Painter& painter, const Affine2D& placement,
                                   const std::function<void(Painter&)>& draw) {
  Capture capture(painter.backend().featherPixels());
  // This painter has no piece cache, so pieces nested inside the captured one are drawn straight
  // into the capture.
  Painter local(capture);
  const Affine2D linear{placement.a, placement.b, placement.c, placement.d, 0, 0};
  local.setTransform(linear);
  draw(local);
  Entry entry;
  if (capture.vertices.empty()) return entry;
  Vec2 lo = capture.vertices.front().position, hi = lo;
  for (const DrawVertex& v : capture.vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  // The picture's grid lies on the screen's where the piece is now, with a clear pixel around.
  const Vec2 fraction{placement.tx - std::floor(placement.tx), placement.ty - std::floor(placement.ty)};
  // With tx 10.3 and lo.x -5, the fraction is 0.3 and the origin 6.3: the left edge lands at 1.3,
  // and picture column 0 sits at screen x 4, a whole pixel.
  const Vec2 origin{fraction.x + 1 - std::floor(lo.x + fraction.x), fraction.y + 1 - std::floor(lo.y + fraction.y)};
  const int width = static_cast<int>(std::ceil(hi.x + origin.x)) + 1;
  const int height = static_cast<int>(std::ceil(hi.y + origin.y)) + 1;
  // Checked before the texels are allocated. The entry is still stored, so later frames skip the
  // capture, and it counts as 0 pixels.
  if (capture.textured || width > kLargestSide || height > kLargestSide) {
    entry.direct = true;
    return entry;
  }
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(width) * height, 0);
  SoftwareRasterizer rasterizer;
  rasterizer.SetTarget({texels.data(), width, height, width, PixelLayout{}});
  for (DrawVertex& v : capture.vertices) v.position = v.position + origin;
  // Parts are replayed in the order they were captured, so later shapes cover earlier ones.
  for (const Capture::Part& part : capture.parts)
    rasterizer.DrawTriangles(std::span(capture.vertices).subspan(part.firstVertex, part.vertexCount),
                             std::span(capture.indices).subspan(part.firstIndex, part.indexCount), nullptr);
  entry.picture = Texture::CreateForDrawing(Unpremultiplied(texels, width, height));
  entry.pictureToLocal = linear.Inverse() * Affine2D::Translation({-origin.x, -origin.y});
  entry.pixels = texels.size();
  return entry;
}

void PieceCache::EndFrame(std::size_t pixelBudget) {
  // Advanced first, so anything drawn in the frame just ended has an age of 1; an age of 600 is
  // kept and 601 is dropped.
  ++frame_;
  std::erase_if(entries_, [&](const auto& e) {
    if (frame_ - e.second.lastUsed <= kIdleFrames) return false;
    pixels_ -= e.second.pixels;
    return true;
  });
  if (pixels_ <= pixelBudget) return;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> byAge;
  for (const auto& [key, e] : entries_) byAge.push_back({e.lastUsed, key});
  std::sort(byAge.begin(), byAge.end());
  for (const auto& [used, key] : byAge) {
    // Pieces shown in the frame just ended are never evicted, even if they alone exceed the
    // budget. The list runs oldest first, so everything after the first such piece is just as
    // recent.
    if (pixels_ <= pixelBudget || used + 1 >= frame_) break;
    auto it = entries_.find(key);
    pixels_ -= it->second.pixels;
    entries_.erase(it);
  }
}

void PieceCache::Clear() {
  entries_.clear();
  pixels_ = 0;
}

}  // namespace engine
