#pragma once
// The game's one source of randomness. Seeded once; the same seed replays the same game.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  float Value();

 private:
  // Distributions are written here rather than taken from <random>, whose results differ between
  // standard libraries.
  std::uint64_t Next() { return engine_(); }
  std::mt19937_64 engine_;
};

}  // namespace engine
