// The busiest shipped board drawn from its pieces' pictures looks like the board drawn shape by
// shape: the same frame of the same state, compared pixel by pixel, at a phone's size and at a
// large one, with the screws' heads turning in their idle sway.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "game/gameplay/board_scene.h"
#include "game/gameplay/level_assets.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_backend.h"
#include "support/board_harness.h"

namespace boltbox {
namespace {

engine::RgbaImage Frame(engine::RenderSystem& render, bool cached) {
  render.setPieceCaching(cached);
  render.RequestCapture();
  render.Render();
  return *render.TakeCapture();
}

TEST(BoardPictures, CachedFrameMatchesTheFrameDrawnShapeByShape) {
  for (const engine::PixelSize size : {engine::PixelSize{540, 960}, engine::PixelSize{1080, 2340}}) {
    SCOPED_TRACE(size.width);
    engine::LogCapture quiet;
    engine::Engine engine({.assetsFolder = testsupport::BoardAssetsFolder()});
    const std::optional<LevelDocument> level = LoadLevelAsset("Level_200");
    ASSERT_TRUE(level);
    engine::Screen::Of(engine).setSize(size);
    const BoardScene scene = CreateBoardScene(engine);
    LoadBoardLevel(scene, *level, "Level_200");
    auto& render = engine::RenderSystem::Of(engine);
    render.setBackend(engine::SdlRenderBackend::Offscreen(size));
    // Pictures made along the way, then a frame where the heads have swayed on from them.
    engine.RunSeconds(1.3, 60);
    ASSERT_GT(render.pieceCache().size(), 20u);
    const engine::RgbaImage cached = Frame(render, true);
    const engine::RgbaImage drawn = Frame(render, false);
    long long total = 0, over = 0;
    for (int y = 0; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x) {
        const engine::Rgba8 p = cached.At(x, y), q = drawn.At(x, y);
        const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        total += d;
        over += d > 24;
      }
    const double pixels = double(size.width) * size.height;
    EXPECT_LT(double(total) / pixels, 0.5) << "mean of the largest channel difference";
    EXPECT_LT(double(over) / pixels, 0.002) << "share of pixels more than 24 apart";
  }
}

}  // namespace
}  // namespace boltbox
