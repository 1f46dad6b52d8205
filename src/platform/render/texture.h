#pragma once
// An immutable picture that can be drawn. Backends upload it the first time it is drawn and drop
// their copy once the last handle to it is gone, so game code never talks to a backend.
#include "platform/render/rgba_image.h"
#include "platform/render/software_rasterizer.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  static std::shared_ptr<const Texture> Create(RgbaImage image);
  // A picture made only to be drawn (a board piece, a backdrop, a rimmed text): its pixels are
  // kept once. The first software target to draw it turns them into the premultiplied texels it
  // samples, and the straight image goes; image() makes it again if anyone asks.
  static std::shared_ptr<const Texture> CreateForDrawing(RgbaImage image);

  // Unique for the life of the process; backends key their uploads by it.
  std::uint64_t id() const { return id_; }
  const RgbaImage& image() const;
  int width() const { return width_; }
  int height() const { return height_; }
  // The texels a software target in this layout samples, kept by the texture itself; null when
  // the backend must make its own copy (not a picture for drawing only, or kept in another layout).
  // Drawing happens on the game's thread, which is the only one that calls this.
  const TexelImage* TexelsFor(const PixelLayout& layout) const;

 private:
  Texture(std::uint64_t id, RgbaImage image, bool forDrawing)
      : id_(id), width_(image.width()), height_(image.height()), forDrawing_(forDrawing), image_(std::move(image)) {}
  std::uint64_t id_;
  int width_, height_;
  bool forDrawing_;
  mutable std::optional<RgbaImage> image_;
  mutable std::optional<TexelImage> texels_;
  mutable PixelLayout texelLayout_;
};

}  // namespace engine
