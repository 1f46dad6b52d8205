#pragma once
// How a looping tween or sequence starts its next round.
#include <cstdint>

namespace engine::tween {

enum class LoopType : std::uint8_t {
  Restart,  // every round plays start to end
  Yoyo,     // rounds alternate forward and backward
};

// Loop count meaning "until killed".
inline constexpr int kInfiniteLoops = -1;

}  // namespace engine::tween
