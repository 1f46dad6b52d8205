// Cost of drawing a shipped level's board as the game draws it (the board scene, its backdrop, the
// level's plates, screws, boxes, holding row and obstacles), frame after frame while the screws
// idle, into offscreen pixels with the game's software renderer.
//
// BiggestBoardFrame is the busiest shipped level, Level_200, with the pieces drawn from their
// pictures (last argument 1) and shape by shape (0). Its counters: cpu_ms, the whole process's
// CPU time per frame (drawing threads included), next to the wall time; drawn_share, the part of
// the frame drawn again (only what changed since the last frame is). Run it on one core:
//   taskset -c 3 build/release/bench/bench_board_render --benchmark_filter=Biggest
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <optional>

#include "game/gameplay/board_scene.h"
#include "game/gameplay/level_assets.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_backend.h"
#include "support/board_harness.h"

namespace {

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Frames of the named level at the state's size (its first two arguments), timed after the boxes
// are in place; cpu_ms counts the whole process, drawing threads included.
void TimeBoardFrames(benchmark::State& state, const char* levelName, bool pieceCaching) {
  const engine::PixelSize size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  engine::LogCapture quiet;
  engine::Engine engine({.assetsFolder = testsupport::BoardAssetsFolder()});
  const std::optional<boltbox::LevelDocument> level = boltbox::LoadLevelAsset(levelName);
  auto backend = engine::SdlRenderBackend::Offscreen(size);
  if (!level || !backend) {
    state.SkipWithError("no level or no offscreen renderer");
    return;
  }
  engine::Screen::Of(engine).setSize(size);
  const boltbox::BoardScene scene = boltbox::CreateBoardScene(engine);
  boltbox::LoadBoardLevel(scene, *level, levelName);
  engine.RunSeconds(1.0, 60);
  auto& render = engine::RenderSystem::Of(engine);
  render.setPieceCaching(pieceCaching);
  const engine::SdlRenderBackend* drawing = backend.get();
  render.setBackend(std::move(backend));
  engine.Step(1.0 / 60);
  const double cpuBefore = ProcessCpuSeconds();
  double drawn = 0;
  for (auto _ : state) {
    engine.Step(1.0 / 60);
    drawn += static_cast<double>(drawing->lastDrawnPixels());
  }
  state.counters["cpu_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1e3 / double(state.iterations());
  state.counters["drawn_share"] = drawn / double(state.iterations()) / (double(size.width) * size.height);
  state.SetItemsProcessed(state.iterations());
}

void BiggestBoardFrame(benchmark::State& state) { TimeBoardFrames(state, "Level_200", state.range(2) != 0); }

void ShippedBoardFrame(benchmark::State& state) { TimeBoardFrames(state, "Level_30", true); }

}  // namespace

BENCHMARK(BiggestBoardFrame)
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 1})
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ShippedBoardFrame)->Args({540, 960})->Args({1080, 1920})->Args({1080, 2340})->Unit(benchmark::kMillisecond);
