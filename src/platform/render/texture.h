#pragma once
// An immutable picture that can be drawn. Backends upload it the first time it is drawn and drop
// their copy once the last handle to it is gone, so game code never talks to a backend.
#include "platform/render/rgba_image.h"

#include <cstdint>
#include <memory>

namespace engine {

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  static std::shared_ptr<const Texture> Create(RgbaImage image);

  // Unique for the life of the process; backends key their uploads by it.
  std::uint64_t id() const { return id_; }
  const RgbaImage& image() const { return image_; }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }

 private:
  Texture(std::uint64_t id, RgbaImage image) : id_(id), image_(std::move(image)) {}
  std::uint64_t id_;
  RgbaImage image_;
};

}  // namespace engine
