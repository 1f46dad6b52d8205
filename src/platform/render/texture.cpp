#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

std::uint64_t NextId() {
  // Identity only: the counter never influences what is drawn or in which order.
  static std::atomic<std::uint64_t> nextId{1};
  return nextId++;
}

}  // namespace

std::shared_ptr<const Texture> Texture::Create(RgbaImage image) {
  return std::shared_ptr<const Texture>(new Texture(NextId(), std::move(image), false));
}

std::shared_ptr<const Texture> Texture::CreateForDrawing(RgbaImage image) {
  return std::shared_ptr<const Texture>(new Texture(NextId(), std::move(image), true));
}

const RgbaImage& Texture::image() const {
  if (!image_) {
    // Back from premultiplied texels: drawing them premultiplies them to the same bytes again.
    RgbaImage straight(width_, height_);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const Rgba8 p = texelLayout_.Unpack(texels_->At(x, y));
        if (p.a == 0) continue;
        auto unscaled = [a = p.a](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255, (v * 255 + a / 2) / a)); };
        straight.Set(x, y, {unscaled(p.r), unscaled(p.g), unscaled(p.b), p.a});
      }
    image_ = std::move(straight);
  }
  return *image_;
}

const TexelImage* Texture::TexelsFor(const PixelLayout& layout) const {
  if (!forDrawing_) return nullptr;
  if (!texels_) {
    texels_.emplace(*image_, layout);
    texelLayout_ = layout;
    image_.reset();
  }
  return texelLayout_ == layout ? &*texels_ : nullptr;
}

}  // namespace engine
