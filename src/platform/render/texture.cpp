#include "platform/render/texture.h"

#include <atomic>

namespace engine {

std::shared_ptr<const Texture> Texture::Create(RgbaImage image) {
  // Identity only: the counter never influences what is drawn or in which order.
  static std::atomic<std::uint64_t> nextId{1};
  return std::shared_ptr<const Texture>(new Texture(nextId++, std::move(image)));
}

}  // namespace engine
