#pragma once
// The win popup's multiplier bar as the gameplay scene lays it out: five segments, richest in the
// middle, between edge markers on the bar. Adjacent segments share their edge marker.
#include <array>
#include <vector>

#include "ui/popups/score_node.h"

namespace engine {
class GameObject;
}

namespace boltbox {

struct ScoreSegment {
  float left;   // canvas units from the bar's centre
  float right;
  float bonusScoreScale;
};

inline constexpr std::array<ScoreSegment, 5> kScoreBar{{
    {-400, -240, 1.25f},
    {-240, -80, 2.0f},
    {-80, 80, 2.5f},
    {80, 240, 2.0f},
    {240, 400, 1.25f},
}};

// The needle speed the scene gives the win popup: the canvas counts pixels, so at 4000 the needle
// crosses the 800-unit bar in about two seconds.
inline constexpr int kNeedleSpeed = 4000;

// Creates the edge markers under the bar and returns the segments, left to right.
std::vector<ScoreNode> BuildScoreBar(engine::GameObject& bar);

}  // namespace boltbox
