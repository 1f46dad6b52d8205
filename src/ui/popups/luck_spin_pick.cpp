/*
 * Draws a cell by walking down the weights, then redraws evenly when the result is cell 0.
 */
#include "ui/popups/luck_spin_pick.h"

#include <numeric>

#include "platform/engine/random.h"

namespace boltbox {

int WeightedSpinCell(const std::vector<float>& weights, float draw) {
  if (weights.empty()) return 0;
  // Weights 1, 2, 1 with draw 0.5 leave 2; cell 0 takes 1, and the remaining 1 is below 2, so cell
  // 1 wins.
  float left = std::accumulate(weights.begin(), weights.end(), 0.0f) * draw;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (left < weights[i]) return static_cast<int>(i);
    left -= weights[i];
  }
  return static_cast<int>(weights.size()) - 1;
}

int PickSpinPrize(const std::vector<float>& weights, engine::Random& random) {
  const int cells = static_cast<int>(weights.size());
  if (cells < 2) return 0;
  const int drawn = WeightedSpinCell(weights, random.Value());
  if (drawn > 0 && drawn < cells) return drawn;
  return random.Range(1, cells);
}

}  // namespace boltbox
