#pragma once
// Easing curves a tween can follow. The default for every tween is OutQuad (fast start, soft stop).
#include <cstdint>

namespace engine::tween {

enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,        // overshoot past the ends
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1] (clamped). The ends are exact: 0 gives 0 and 1 gives 1, so a
// tween lands on its start and end values without drift.
float Evaluate(Ease ease, float t);

}  // namespace engine::tween
