#pragma once
// A 64-bit fingerprint of what a piece looks like (its shapes, colours and sizes), so a picture of
// it can be found again. Floats are hashed by their bits: any change at all is a new look.
#include "platform/engine/math.h"

#include <cstdint>
#include <cstring>
#include <span>

namespace engine {

class LookHash {
 public:
  LookHash& Add(std::uint64_t v) {
    state_ = (state_ ^ v) * 0x100000001B3ull;
    state_ ^= state_ >> 29;
    return *this;
  }
  // memcpy, not std::bit_cast: the browser build's C++ library has no bit_cast.
  LookHash& Add(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return Add(std::uint64_t{bits});
  }
  LookHash& Add(Vec2 v) { return Add(v.x).Add(v.y); }
  LookHash& Add(Color c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
  LookHash& Add(std::span<const Vec2> points) {
    Add(std::uint64_t{points.size()});
    for (const Vec2& p : points) Add(p);
    return *this;
  }
  // Never 0, which means "not cached" to the painter.
  std::uint64_t value() const { return state_ == 0 ? 1 : state_; }

 private:
  std::uint64_t state_ = 0xCBF29CE484222325ull;
};

}  // namespace engine
