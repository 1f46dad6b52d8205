#pragma once
// The real-engine check of `verify`: the level is built in the board scene of a headless engine
// (physics, swinging and falling plates, obstacles, timed moves) and played by the built-in player
// on the virtual clock until it is won, lost or the game-time limit passes.
#include <cstdint>
#include <filesystem>

#include "level_verify.h"

namespace boltbox::levels {

struct EnginePlaythrough {
  bool won = false;
  std::string ending;  // "win", "lose (reason)" or "no end after N s"
  double gameSeconds = 0;
  int taps = 0;
  int plans = 0;
  int greedyTaps = 0;
};

struct EngineCheckOptions {
  std::filesystem::path assetsFolder;  // the board's animations; none: drawn without them
  double maxGameSeconds = 300;
  std::uint64_t seed = 0x5eed;
};

EnginePlaythrough PlayInEngine(const LevelDocument& document, const EngineCheckOptions& options);

LevelCheck EngineCheck(const EngineCheckOptions& options);

}  // namespace boltbox::levels
