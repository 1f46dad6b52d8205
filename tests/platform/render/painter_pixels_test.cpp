#include "platform/render/painter.h"
#include "platform/render/polygon_triangulation.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/texture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

struct OffscreenFixture : ::testing::Test {
  std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::Offscreen({64, 64});

  // The pixels are read before Present, while the frame is still open. If reading fails the result
  // is a default RgbaImage, so a test that cares should check the size before it looks at pixels.
  RgbaImage Paint(auto draw) {
    backend->BeginFrame(kBlack);
    Painter painter(*backend);
    draw(painter);
    auto pixels = backend->ReadPixels();
    backend->Present();
    return pixels ? *pixels : RgbaImage{};
  }
};

}  // namespace

using OffscreenPainter = OffscreenFixture;

TEST_F(OffscreenPainter, CircleIsSolidInsideClearOutsideAndBlendedOnTheEdge) {
  ASSERT_TRUE(backend);
  const RgbaImage image = Paint([](Painter& p) { p.FillCircle({32, 32}, 20, kRed); });
  // Catches the default image that Paint returns when the pixels could not be read.
  ASSERT_EQ(image.width(), 64);
  EXPECT_EQ(image.At(32, 32), (Rgba8{255, 0, 0, 255}));
  // With radius 20 round (32, 32), row 15 is about 17 pixels from the centre and so inside, while
  // row 10 is about 22 away and must stay clear.
  EXPECT_EQ(image.At(32, 15), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(image.At(2, 2).r, 0);
  EXPECT_EQ(image.At(32, 10).r, 0);
  // Walking out from the centre in any direction, the rim has part-covered pixels between the
  // solid inside and the clear outside. (SDL's software rasteriser snaps vertices to whole pixels,
  // so the rim may sit up to a pixel off; the fade is there all the same.)
  for (int step = 0; step < 24; ++step) {
    const float angle = static_cast<float>(step) * 15.0f * 3.14159265f / 180.0f;
    int blended = 0;
    // Samples run from 3 pixels inside the radius to 3 outside in quarter-pixel steps, wide enough
    // to meet the rim even when it sits a pixel off.
    for (float d = 17; d <= 23; d += 0.25f) {
      const int r = image.At(static_cast<int>(32 + d * std::cos(angle)), static_cast<int>(32 + d * std::sin(angle))).r;
      // Nearly clear and nearly solid values are left out, so that rounding alone does not pass
      // for a soft edge.
      if (r > 30 && r < 225) ++blended;
    }
    EXPECT_GT(blended, 0) << "no soft edge at " << step * 15 << " degrees";
  }
}

TEST_F(OffscreenPainter, ConcavePolygonLeavesItsNotchEmpty) {
  // An L: the top-right quarter is outside.
  const std::vector<Vec2> l = {{8, 8}, {56, 8}, {56, 32}, {32, 32}, {32, 56}, {8, 56}};
  const RgbaImage image = Paint([&](Painter& p) { p.FillPolygon(l, kRed); });
  EXPECT_EQ(image.At(16, 16).r, 255);
  EXPECT_EQ(image.At(48, 16).r, 255);
  EXPECT_EQ(image.At(16, 48).r, 255);
  // This point is inside the outline's bounding box but past the inner corner at (32, 32), so
  // filling the box would turn it red.
  EXPECT_EQ(image.At(48, 48).r, 0);
}

TEST_F(OffscreenPainter, TextureTopRowIsDrawnAtTheTopOfItsRectangle) {
  RgbaImage picture(1, 2);
  picture.Set(0, 0, {255, 0, 0, 255});
  picture.Set(0, 1, {0, 0, 255, 255});
  auto texture = Texture::Create(picture);
  // A y-up space: local y = 64 is the top of the screen.
  const RgbaImage image = Paint([&](Painter& p) {
    // Screen y is 64 minus local y, so the rectangle's upper edge has the larger local y. Row 0 of
    // the picture, the red one, has to land there.
    p.setTransform({1, 0, 0, -1, 0, 64});
    p.DrawTexture(*texture, {0, 0}, {64, 64}, {1, 1, 1, 1});
  });
  // Two texels are stretched over 64 rows and may blend where they meet, so the checks stay near
  // the ends and use loose bounds.
  EXPECT_GT(image.At(32, 4).r, 200);
  EXPECT_LT(image.At(32, 4).b, 60);
  EXPECT_GT(image.At(32, 60).b, 200);
  EXPECT_EQ(backend->uploadedTextureCount(), 1u);
  texture.reset();
  // The count is read after another Present, so a released texture need not leave the backend at
  // the moment of the reset.
  backend->Present();
  EXPECT_EQ(backend->uploadedTextureCount(), 0u) << "released textures leave the backend";
}

TEST_F(OffscreenPainter, APictureForDrawingIsKeptOnceAndStillGivesItsPixelsBack) {
  RgbaImage picture(3, 1);
  picture.Set(0, 0, {255, 0, 0, 255});
  picture.Set(1, 0, {0, 200, 100, 128});
  auto texture = Texture::CreateForDrawing(picture);
  const RgbaImage image = Paint([&](Painter& p) { p.DrawTexture(*texture, {0, 0}, {3, 1}, {1, 1, 1, 1}); });
  EXPECT_EQ(backend->uploadedTextureCount(), 0u) << "the backend draws the texture's own texels";
  EXPECT_EQ(image.At(0, 0), (Rgba8{255, 0, 0, 255}));
  // Back from premultiplied texels: the same bytes to drawing, straight pixels to the eye.
  for (int x = 0; x < 3; ++x) {
    const Rgba8 was = picture.At(x, 0), now = texture->image().At(x, 0);
    EXPECT_EQ(now.a, was.a);
    if (was.a == 255) {
      EXPECT_EQ(now, was);
    }
    EXPECT_NEAR(now.g, was.g, 2);
  }
  const RgbaImage again = Paint([&](Painter& p) { p.DrawTexture(*texture, {0, 0}, {3, 1}, {1, 1, 1, 1}); });
  EXPECT_EQ(again.At(1, 0), image.At(1, 0));
  EXPECT_GT(image.At(1, 0).g, 90);
}

TEST_F(OffscreenPainter, ClipRectangleHidesDrawingOutsideIt) {
  const RgbaImage image = Paint([](Painter& p) {
    p.PushClip({0, 0, 32, 64});
    p.FillRect({0, 0}, {64, 64}, kRed);
    p.PopClip();
  });
  // The clip covers x from 0 to 32, so the two points fall on either side of its right edge.
  EXPECT_EQ(image.At(16, 32).r, 255);
  EXPECT_EQ(image.At(48, 32).r, 0);
}

TEST_F(OffscreenPainter, FrameSavesAsPng) {
  const RgbaImage image = Paint([](Painter& p) { p.FillCircle({32, 32}, 10, kRed); });
  const testsupport::TempFolder folder("boltbox-painter");
  const auto path = folder.Path() / "frame.png";
  ASSERT_TRUE(image.SavePng(path));
  std::ifstream file(path, std::ios::binary);
  char signature[4] = {};
  file.read(signature, 4);
  // A PNG file starts with one non-text byte followed by these three letters, hence the offset of
  // 1.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST(PolygonTriangulation, TrianglesCoverTheOutlineExactly) {
  // The third outline is the second one in reverse, so the same L is tried in both winding
  // directions.
  const std::vector<std::vector<Vec2>> outlines = {
      {{0, 0}, {4, 0}, {4, 4}, {0, 4}},
      {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}},
      {{0, 4}, {2, 4}, {2, 2}, {4, 2}, {4, 0}, {0, 0}},
      {{0, 0}, {3, 1}, {6, 0}, {5, 3}, {6, 6}, {3, 5}, {0, 6}, {1, 3}},
      {{4, 0}, {6, 1}, {7, 3}, {6, 5}, {4, 6}, {2, 5.5f}, {0.5f, 4}, {0, 2}, {1.5f, 0.5f}},
  };
  for (const auto& outline : outlines) {
    std::vector<int> indices;
    TriangulatePolygon(outline, indices);
    // A simple polygon of n corners splits into n - 2 triangles: the L has 6 corners, giving 4
    // triangles and 12 indices.
    ASSERT_EQ(indices.size(), 3 * (outline.size() - 2));
    float area = 0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
      const Vec2 tri[3] = {outline[indices[i]], outline[indices[i + 1]], outline[indices[i + 2]]};
      // Absolute areas are summed so that a triangle wound the other way cannot cancel another.
      // For the L the triangles must add up to 12, whichever way round it is given.
      area += std::abs(SignedArea2(tri)) / 2;
    }
    EXPECT_NEAR(area, std::abs(SignedArea2(outline)) / 2, 1e-4f);
  }
}
