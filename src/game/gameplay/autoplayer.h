#pragma once
// The built-in player for headless runs. Whenever the board has settled (nothing in flight, a box
// open, plates at rest) it reads the live board into the solver's terms and taps, through the
// pointer, the first screw of a winning tap order. The order is kept while the board does what it
// predicted and searched again as soon as it does not (a swinging plate that changed what it
// covers, a chain or a box that acted differently). When no win is found from the live board it
// falls back to a greedy tap: into the open box first, then one that frees a plate, then the
// holding row. Called between frames.
#include <cstddef>
#include <optional>
#include <vector>

#include "game/gameplay/level_file.h"
#include "game/solver/board_model.h"
#include "game/solver/live_board.h"
#include "game/solver/play_rules.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace boltbox {

class LevelController;
class Screw;

struct AutoplayerStats {
  int taps = 0;
  int plans = 0;          // searches run: the first and every re-plan
  int greedyTaps = 0;     // taps chosen without a winning order
  std::size_t states = 0; // positions searched over all plans
};

class Autoplayer {
 public:
  static constexpr std::size_t kStateBudget = 200'000;
  // Longest wait for swinging plates to come to rest, and for a planned screw the live board
  // still blocks (a plate passing over it, a chain still breaking), before playing on.
  static constexpr double kMaxSwingWait = 1.5;
  static constexpr double kMaxBlockedWait = 1.0;

  // The document must be the one the level was built from; the model is made from it here.
  Autoplayer(engine::Engine& engine, LevelController& level, engine::Camera& camera, const LevelDocument& document);

  Autoplayer(const Autoplayer&) = delete;
  Autoplayer& operator=(const Autoplayer&) = delete;

  // Losing on purpose: every tap is the worst the greedy ranking knows (the holding row before the
  // box), for runs that need a lost level. Turned off, the next tap plans from the live board.
  void setLosing(bool losing) {
    losing_ = losing;
    plan_.clear();
    expected_.reset();
  }

  // Queues a press for the next frame when a move is due; true when it did.
  bool Step();

  const AutoplayerStats& stats() const { return stats_; }
  // The model could not hold the level (too many screws, plates or obstacles): greedy taps only.
  bool modelled() const { return model_.has_value(); }

 private:
  bool Settled();
  bool ScrewInFlight() const;
  bool Tappable(Screw& screw) const;
  std::optional<engine::Vec2> TapPoint(const Screw& screw) const;
  std::optional<int> Planned(const levels::LiveBoard& live);
  std::optional<int> Greedy(const levels::LiveBoard& live, bool worst) const;
  Screw* GreedyUnmodelled() const;
  void Press(const Screw& screw);

  engine::Engine& engine_;
  engine::Ref<LevelController> level_;
  engine::Ref<engine::Camera> camera_;
  std::optional<levels::BoardModel> model_;
  std::optional<levels::LiveBoardReader> reader_;

  // The order being followed and the board it expects before its next tap.
  std::vector<int> plan_;
  std::size_t planStep_ = 0;
  std::optional<levels::LiveBoard> expected_;

  double lastTapTime_ = -1e9;
  double blockedSince_ = -1;
  bool settledLastFrame_ = false;
  bool losing_ = false;
  AutoplayerStats stats_;
};

}  // namespace boltbox
