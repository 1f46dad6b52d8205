// The board at play on the largest fixture level (30 plates, 120 screws, 40 boxes, chains, ropes,
// ice and doors): the cost of one 60 fps frame (update, fixed steps, tweens, routines) while the
// built-in player plays it, and the cost of loading it (read, validate, build the tree).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/gameplay/autoplayer.h"
#include "game/gameplay/board_scene.h"
#include "game/gameplay/level_builder.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/level_file.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/text_file.h"
#include "support/board_harness.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::filesystem::path kLargest = testsupport::BoardSourceRoot() / "tests/fixtures/levels/large.json";
constexpr double kFrame = 1.0 / 60;
constexpr double kMaxPlaySeconds = 600;

std::string ReadFile(const std::filesystem::path& path) {
  auto text = engine::ReadTextFile(path);
  if (!text) throw std::runtime_error("missing " + path.string());
  return std::move(*text);
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  const auto index = static_cast<std::size_t>(fraction * double(values.size() - 1) + 0.5);
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(index), values.end());
  return values[index];
}

// One iteration plays the level from its start until it is won or lost (or ten minutes of game
// time pass); every frame is timed on its own.
void BM_BoardFrameWhileAutoplaying(benchmark::State& state) {
  const std::string text = ReadFile(kLargest);
  engine::LogCapture quiet;
  std::vector<double> frameMicros;
  int taps = 0, wins = 0;
  for (auto _ : state) {
    testsupport::BoardHarness board(text, "large");
    boltbox::Autoplayer player(board.engine(), board.level(), *board.scene().camera, board.document());
    double played = 0;
    while (!board.scene().outcome->finished() && board.engine().time().time < kMaxPlaySeconds) {
      taps += player.Step() ? 1 : 0;
      const auto start = Clock::now();
      board.engine().Step(kFrame);
      const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      frameMicros.push_back(micros);
      played += micros;
    }
    wins += board.scene().outcome->won ? 1 : 0;
    state.SetIterationTime(played / 1e6);
  }
  state.counters["p50_us"] = Percentile(frameMicros, 0.5);
  state.counters["p99_us"] = Percentile(frameMicros, 0.99);
  state.counters["max_us"] = Percentile(frameMicros, 1.0);
  state.counters["frames"] = double(frameMicros.size()) / double(state.iterations());
  state.counters["taps"] = double(taps) / double(state.iterations());
  state.counters["wins"] = wins;
}
BENCHMARK(BM_BoardFrameWhileAutoplaying)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Read the file, validate it and build the level tree into the board scene (every Awake runs).
void BM_LoadLargestLevel(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::Engine engine({.assetsFolder = testsupport::BoardAssetsFolder()});
  const boltbox::BoardScene scene = boltbox::CreateBoardScene(engine);
  volatile std::size_t sink = 0;
  for (auto _ : state) {
    auto parsed = boltbox::ParseLevel(ReadFile(kLargest), "large.json", {.piecesRequired = true});
    if (!parsed.ok()) throw std::runtime_error("large.json does not validate");
    boltbox::LevelController* level = boltbox::LoadBoardLevel(scene, *parsed.document, "large");
    sink = level->screwIce.size();
    state.PauseTiming();
    engine.Destroy(&level->gameObject());  // between frames: gone at the end of the next one
    engine.Step(kFrame);
    state.ResumeTiming();
  }
  (void)sink;
}
BENCHMARK(BM_LoadLargestLevel)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
