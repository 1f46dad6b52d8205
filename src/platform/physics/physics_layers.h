#pragma once
// Which physics layers touch which: a symmetric 32 × 32 matrix, every pair on by default. Contacts,
// sensor areas and joints' own collisions all go through it.
#include <array>
#include <cstdint>

namespace engine {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr int kLayerCount = 32;

inline constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << static_cast<unsigned>(layer); }

class PhysicsLayers {
 public:
  PhysicsLayers() { masks_.fill(kAllLayers); }

  // Layers outside 0..31 are ignored by the setter and never collide.
  void SetCollision(int a, int b, bool collide);
  bool GetCollision(int a, int b) const;
  // Bumped on every change, so the world knows when to filter its contacts again.
  std::uint64_t version() const { return version_; }

 private:
  std::array<LayerMask, kLayerCount> masks_;
  std::uint64_t version_ = 0;
};

// Clamps an object's layer index into the matrix (out-of-range layers are reported and act as 0).
int CheckedLayer(int layer);

}  // namespace engine
