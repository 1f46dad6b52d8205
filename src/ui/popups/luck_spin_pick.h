#pragma once
// How the lucky spin chooses its prize before the wheel moves: a weighted draw over the cells'
// weights, in which cell 0 never wins; a draw that lands there goes to one of the other cells,
// each as likely.
#include <vector>

namespace engine {
class Random;
}

namespace boltbox {

// The first cell i, in index order, whose weight is above what is left of total × draw (draw in
// [0, 1]) after the weights before it; the last cell when none is (a draw of 1, or no weight).
int WeightedSpinCell(const std::vector<float>& weights, float draw);

// The prize cell: a weighted draw from random, with cell 0 replaced by a uniform cell from 1 to the
// last. A wheel of a single cell can only give that cell.
int PickSpinPrize(const std::vector<float>& weights, engine::Random& random);

}  // namespace boltbox
