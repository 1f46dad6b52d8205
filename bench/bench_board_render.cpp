// Cost of drawing a shipped level's board as the game draws it (the board scene, its backdrop, the
// level's plates, screws, boxes, holding row and obstacles), frame after frame while the screws
// idle, into offscreen pixels with the game's software renderer.
#include <benchmark/benchmark.h>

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

void ShippedBoardFrame(benchmark::State& state) {
  const engine::PixelSize size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  engine::LogCapture quiet;
  engine::Engine engine({.assetsFolder = testsupport::BoardAssetsFolder()});
  const std::optional<boltbox::LevelDocument> level = boltbox::LoadLevelAsset("Level_30");
  auto backend = engine::SdlRenderBackend::Offscreen(size);
  if (!level || !backend) {
    state.SkipWithError("no level or no offscreen renderer");
    return;
  }
  engine::Screen::Of(engine).setSize(size);
  const boltbox::BoardScene scene = boltbox::CreateBoardScene(engine);
  boltbox::LoadBoardLevel(scene, *level, "Level_30");
  // The boxes in place before the frames are timed.
  engine.RunSeconds(1.0, 60);
  engine::RenderSystem::Of(engine).setBackend(std::move(backend));
  engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(ShippedBoardFrame)->Args({540, 960})->Args({1080, 1920})->Args({1080, 2340})->Unit(benchmark::kMillisecond);
