/*
 * Runs one level from file to exit code. The level and any tap script are read and checked before
 * an engine exists, so bad input returns with nothing written to out. The trace system is
 * registered ahead of the board scene, then a fixed-step loop feeds taps and advances the engine
 * until the outcome is finished or a time limit is hit. The scene's outcome then picks the code.
 */
#include "app/sim.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game_assets.h"
#include "app/stderr_log.h"
#include "app/tap_script_player.h"
#include "game/board/board_trace.h"
#include "game/gameplay/autoplayer.h"
#include "game/gameplay/board_scene.h"
#include "game/gameplay/level_file.h"
#include "platform/engine/engine.h"
#include "platform/engine/text_file.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/store/data_folder.h"
#include "platform/store/preference_store.h"

namespace boltbox {

namespace {

constexpr double kFps = 60;

}  // namespace

int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err) {
  const std::string levelName = options.level.string();
  std::string why;
  const auto levelText = engine::ReadTextFile(options.level, &why);
  if (!levelText) {
    err << levelName << ": cannot read the level file: " << why << "\n";
    return kSimBadInput;
  }
  auto parsed = ParseLevel(*levelText, levelName);
  if (!parsed.ok()) {
    for (const auto& error : parsed.errors) err << error.ToString() << "\n";
    return kSimBadInput;
  }
  LevelDocument document = std::move(*parsed.document);
  // Must come before the tap script is read and the board is built, since both work from this
  // completed document.
  document.FillMissingPieces();

  std::optional<TapScriptPlayer> taps;
  if (options.taps) {
    std::optional<TapScript> script = ReadTapScript(*options.taps, document, err);
    if (!script) return kSimBadInput;
    taps.emplace(std::move(*script));
  }

  // The trace is the program's output: log lines go to stderr so stdout stays JSON lines.
  StderrLog log;
  engine::Engine engine(GameEngineOptions(options.seed));
  if (options.dataFolder)
    engine.setPrefs(engine::PreferenceStore::OpenFile(engine::PreferenceFile(engine::ResolveDataFolder(options.dataFolder))));
  engine::Input::Of(engine);  // the pointer exists before the scene, as in the window
  engine.AddSystem<BoardTrace>([&out, &engine](std::string_view event, const nlohmann::json& fields) {
    // The ordered type keeps insertion order, so "t" and "event" lead each line; a field with
    // either name would overwrite that value.
    nlohmann::ordered_json line;
    // Rounds to milliseconds: 1/60 s is written as 0.017.
    line["t"] = std::round(engine.time().time * 1000) / 1000;
    line["event"] = event;
    for (const auto& [key, value] : fields.items()) line[key] = value;
    out << line.dump() << "\n";
  });

  const BoardScene scene = CreateBoardScene(engine);
  LevelController* level = LoadBoardLevel(scene, document, options.level.stem().string());
  Autoplayer player(engine, *level, *scene.camera, document);

  const double frame = 1.0 / kFps;
  const auto started = std::chrono::steady_clock::now();
  const auto wallLimit = std::chrono::duration<double>(options.maxWallSeconds);
  while (!scene.outcome->finished() && engine.time().time < options.maxSeconds) {
    // Checked between frames, so one slow step runs to its end before the limit applies.
    if (std::chrono::steady_clock::now() - started > wallLimit) {
      err << levelName << ": stopped after " << options.maxWallSeconds << " s of real time at game time "
          << engine.time().time << " s\n";
      break;
    }
    // Taps go in before the step, so the frame about to run can act on them.
    if (taps) taps->SendDueTaps(engine, scene, frame);
    if (options.autoplay) player.Step();
    engine.Step(frame);
  }
  out.flush();
  if (options.autoplay) {
    const AutoplayerStats& stats = player.stats();
    err << "autoplay: " << stats.taps << " taps, " << stats.plans << " plans (" << stats.states << " positions), "
        << stats.greedyTaps << " greedy taps\n";
  }
  // Reached after a timeout too: with neither flag set the run counts as undecided.
  if (scene.outcome->won) return kSimWin;
  if (scene.outcome->lost) return kSimLoss;
  return kSimUndecided;
}

}  // namespace boltbox
