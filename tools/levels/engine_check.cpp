/*
 * Plays one level to its end in a fresh engine and reports the result as a pass or fail with a
 * line of text. PlayInEngine owns the engine, scene and player for a single run, so runs share
 * none of these. EngineCheck wraps it in the form the verifier takes.
 */
#include "engine_check.h"

#include <cmath>
#include <sstream>

#include "game/gameplay/autoplayer.h"
#include "game/gameplay/board_scene.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"

namespace boltbox::levels {

namespace {

constexpr double kFrame = 1.0 / 60;

std::string LoseName(TypeLose type) {
  switch (type) {
    case TypeLose::normal: return "holding row full";
    case TypeLose::ice: return "only iced screws left";
    case TypeLose::door: return "only closed doors left";
    case TypeLose::streak: return "streak";
  }
  return "lost";
}

}  // namespace

EnginePlaythrough PlayInEngine(const LevelDocument& document, const EngineCheckOptions& options) {
  engine::LogCapture quiet;  // the game's log lines would drown the report
  engine::Engine engine({.seed = options.seed, .assetsFolder = options.assetsFolder});
  engine::Input::Of(engine);
  const BoardScene scene = CreateBoardScene(engine);
  LevelController* level = LoadBoardLevel(scene, document, "Level");
  Autoplayer player(engine, *level, *scene.camera, document);
  // The player acts on the current state, then the engine advances one fixed frame. The limit is
  // tested before each frame, so a run can pass it by a fraction of a frame; 300 s is about 18000
  // steps.
  while (!scene.outcome->finished() && engine.time().time < options.maxGameSeconds) {
    player.Step();
    engine.Step(kFrame);
  }
  EnginePlaythrough result;
  result.won = scene.outcome->won;
  result.gameSeconds = engine.time().time;
  result.taps = player.stats().taps;
  result.plans = player.stats().plans;
  result.greedyTaps = player.stats().greedyTaps;
  // A win is tested first, then a loss; with neither, the loop ended on the time limit.
  std::ostringstream ending;
  if (result.won)
    ending << "win";
  else if (scene.outcome->lost)
    ending << "lost: " << LoseName(*scene.outcome->lost);
  else
    ending << "no end after " << std::lround(options.maxGameSeconds) << " s";
  // Rounds to tenths: 12.34 becomes 123 / 10.0 = 12.3.
  ending << " at " << std::lround(result.gameSeconds * 10) / 10.0 << " s, " << result.taps << " taps, " << result.plans
         << " plans, " << result.greedyTaps << " unplanned";
  result.ending = ending.str();
  return result;
}

// Options are captured by copy, since the returned check may outlive the caller's argument. The
// solver's result is ignored.
LevelCheck EngineCheck(const EngineCheckOptions& options) {
  return {"engine", [options](const LevelDocument& document, const SolveResult&) {
            const EnginePlaythrough play = PlayInEngine(document, options);
            return CheckOutcome{play.won, play.ending};
          }};
}

}  // namespace boltbox::levels
