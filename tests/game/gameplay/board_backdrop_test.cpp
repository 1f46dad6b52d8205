// The backdrop behind the board: painted once for a screen and a view, again only when either
// changes, and a pegboard that narrows to keep clear of a narrow screen's edges.
#include "game/gameplay/board_backdrop.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"

namespace boltbox {
namespace {

TEST(BoardBackdrop, IsPaintedOncePerScreenSize) {
  engine::Engine engine;
  auto& render = engine::RenderSystem::Of(engine);
  render.setBackend(engine::SdlRenderBackend::Offscreen({120, 200}));
  BoardBackdrop* backdrop = AddBackdrop(engine, Pegboard{});
  engine.RunFrames(3, 60);
  EXPECT_EQ(backdrop->paintCount(), 1);
  render.setBackend(engine::SdlRenderBackend::Offscreen({200, 200}));
  engine.RunFrames(2, 60);
  EXPECT_EQ(backdrop->paintCount(), 2) << "a new size is painted afresh";
  render.RequestCapture();
  render.Render();
  const auto image = render.TakeCapture();
  ASSERT_TRUE(image);
  EXPECT_NE(image->At(100, 2), engine::ToRgba8(backdrop_palette::kWallBottom)) << "the wall's top, not the clear colour";

  // The next scene's backdrop on the same screen and view takes the picture already painted.
  BoardBackdrop* next = AddBackdrop(engine, Pegboard{});
  engine::Destroy(&backdrop->gameObject());
  engine.RunFrames(2, 60);
  EXPECT_EQ(next->paintCount(), 0);
  BoardBackdrop* wallOnly = AddBackdrop(engine, std::nullopt);
  engine.RunFrames(2, 60);
  EXPECT_EQ(wallOnly->paintCount(), 1) << "another picture: no pegboard";
}

TEST(BoardBackdrop, PegboardKeepsClearOfANarrowViewsEdges) {
  const Pegboard pegboard;
  // 40 pixels per world unit: a 400-pixel screen shows 10 units across, a 1000-pixel one 25.
  const auto view = [](float width) { return engine::Affine2D{40, 0, 0, -40, width / 2, 400}; };
  const WorldRect narrow = PegboardRect(pegboard, view(400), {400, 800});
  EXPECT_FLOAT_EQ(narrow.max.x, 5 - pegboard.viewMargin);
  EXPECT_FLOAT_EQ(narrow.min.x, -narrow.max.x);
  const WorldRect wide = PegboardRect(pegboard, view(1000), {1000, 800});
  EXPECT_FLOAT_EQ(wide.max.x, pegboard.halfWidth);
  EXPECT_FLOAT_EQ(wide.max.y, pegboard.top);
  EXPECT_FLOAT_EQ(wide.min.y, pegboard.bottom);
}

}  // namespace
}  // namespace boltbox
