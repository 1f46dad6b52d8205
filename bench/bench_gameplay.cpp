// The whole game at play headless: the cost of one 60 fps frame of the gameplay scene (interface,
// popups, board, services) while the built-in player wins the first shipped levels, and the cost of
// loading the gameplay scene (interface, popups and the level's tree) for a mid-game level.
//
// The frames run back to back, but a phone shows one each 1/60 s and the game sleeps between
// them: work beside the game (sounds, pictures), begun between frames at the lowest priority,
// does its share there. So while side work is pending the loop sleeps out the rest of each frame,
// as the window's does; with none it goes straight on to the next frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

#include "app/game_autoplayer.h"
#include "app/startup/headless_game.h"
#include "game/state/const_tables.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/side_work.h"
#include "support/board_harness.h"
#include "support/temp_folder.h"
#include "ui/gameplay/game_play_controller.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;
constexpr int kLevelsPlayed = 10;
constexpr double kMaxSeconds = 1800;

void WaitForTheNextFrame(Clock::time_point frameStart) {
  const auto frameEnd = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
  while (engine::SideWorkPending() > 0 && Clock::now() < frameEnd)
    std::this_thread::sleep_for(std::chrono::microseconds(100));
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  const auto index = static_cast<std::size_t>(fraction * double(values.size() - 1) + 0.5);
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(index), values.end());
  return values[index];
}

// A game on a fresh install in a temp folder, as `play --headless` runs it.
struct HeadlessGame {
  testsupport::TempFolder folder;
  engine::Engine engine{engine::EngineOptions{.seed = 1, .assetsFolder = testsupport::BoardAssetsFolder()}};

  HeadlessGame() { boltbox::PrepareHeadlessGame(engine, folder.Path()); }
};

// The calling thread's CPU time: on a shared machine a frame's wall time also counts the slices
// other programs took, while this counts the frame's own work.
double ThreadCpuMicros() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// One iteration starts a fresh install and plays until ten levels are won; every frame spent in
// the gameplay scene is timed on its own, in wall time and in the game thread's CPU time.
void BM_GameFrameWhileAutoplaying(benchmark::State& state) {
  engine::LogCapture quiet;
  std::vector<double> frameMicros, frameCpuMicros;
  for (auto _ : state) {
    HeadlessGame game;
    game.engine.LoadScene(boltbox::ConstScene::splash);
    boltbox::GameAutoplayer player(game.engine, {});
    double played = 0;
    while (boltbox::UserData::LevelUnlocked() <= kLevelsPlayed && game.engine.time().time < kMaxSeconds) {
      player.Step();
      const double cpuStart = ThreadCpuMicros();
      const auto start = Clock::now();
      game.engine.Step(kFrame);
      const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      if (boltbox::GamePlayController::instance) {
        frameMicros.push_back(micros);
        frameCpuMicros.push_back(ThreadCpuMicros() - cpuStart);
        played += micros;
      }
      WaitForTheNextFrame(start);
    }
    state.SetIterationTime(played / 1e6);
  }
  state.counters["p50_us"] = Percentile(frameMicros, 0.5);
  state.counters["p99_us"] = Percentile(frameMicros, 0.99);
  state.counters["max_us"] = Percentile(frameMicros, 1.0);
  state.counters["cpu_p99_us"] = Percentile(frameCpuMicros, 0.99);
  state.counters["cpu_max_us"] = Percentile(frameCpuMicros, 1.0);
  state.counters["frames"] = double(frameMicros.size()) / double(state.iterations());
}
BENCHMARK(BM_GameFrameWhileAutoplaying)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// From the scene load to the end of the frame that builds Level_30's tree.
void BM_LoadGameplayScene(benchmark::State& state) {
  engine::LogCapture quiet;
  HeadlessGame game;
  game.engine.LoadScene(boltbox::ConstScene::splash);
  game.engine.RunSeconds(0.5, 60);  // the services are up
  boltbox::UserData::LevelUnlocked(30);
  for (auto _ : state) {
    const auto start = Clock::now();
    game.engine.LoadScene(boltbox::ConstScene::main);
    game.engine.Step(kFrame);
    game.engine.Step(kFrame);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!boltbox::GamePlayController::instance || !boltbox::GamePlayController::instance->objLevel)
      state.SkipWithError("the level was not built");
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_LoadGameplayScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
