#pragma once
// The board being played, read in the solver's terms: the level's model with each screw's cover
// taken from where the plates are now (a swinging plate covers what it reaches at this moment), and
// the position: screws on the board, ice layers and doors, chains and ropes, the open box and the
// holding row. Read it while the board is settled: nothing in flight and a box open.
#include <vector>

#include "game/gameplay/level_file.h"
#include "game/solver/board_model.h"
#include "game/solver/play_rules.h"
#include "platform/engine/math.h"

namespace boltbox {
class LevelController;
class Screw;
}  // namespace boltbox

namespace boltbox::levels {

struct LiveBoard {
  BoardModel model;
  PlayState state;
  int holdingCapacity = 0;     // the active holding slots
  std::vector<Screw*> screws;  // by model index; null once the screw has left the board
};

class LiveBoardReader {
 public:
  // The model must be built from the document the level was built from.
  LiveBoardReader(const LevelDocument& document, const BoardModel& model);

  LiveBoard Read(LevelController& level) const;

 private:
  const BoardModel& model_;
  std::vector<std::vector<std::vector<engine::Vec2>>> platePieces_;  // plate-local, by plate index
  std::vector<int> plateLayers_, screwLayers_;
  std::vector<int> chainExtra_;                 // the free end of each chain, by chain index
  std::vector<std::pair<int, int>> ropeEnds_;   // by rope index
};

}  // namespace boltbox::levels
