#include "platform/render/software_rasterizer.h"

#include "platform/render/painter.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/software_canvas.h"
#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace engine;

namespace {

constexpr Color kWhite{1, 1, 1, 1};

// A rasteriser drawing into a buffer of its own in the given layout.
struct Canvas {
  // The rasteriser is given a pointer into pixels, so the vector must not be resized afterwards,
  // and a copied Canvas would still draw into the buffer of the first.
  explicit Canvas(PixelLayout layout, int size = 32) : pixels(static_cast<std::size_t>(size) * size), size(size) {
    rasterizer.SetTarget({pixels.data(), size, size, size, layout});
  }
  Rgba8 At(int x, int y) const { return rasterizer.target().layout.Unpack(pixels[static_cast<std::size_t>(y) * size + x]); }

  std::vector<std::uint32_t> pixels;
  int size;
  SoftwareRasterizer rasterizer;
};

DrawVertex At(float x, float y, Color c, Vec2 uv = {}) { return {{x, y}, c, uv}; }

}  // namespace

TEST(SoftwareRasterizer, TranslucentTrianglesSharingEdgesCoverEachPixelOnce) {
  // Two quads side by side, each split along a diagonal, at half alpha over black: a pixel covered
  // twice would come out brighter, a gap darker. Edges fall on pixel boundaries and between them.
  for (const float split : {16.0f, 15.5f, 15.37f}) {
    SCOPED_TRACE(split);
    Canvas canvas(PixelLayout{});
    canvas.rasterizer.Clear({0, 0, 0, 1});
    const Color half{1, 0, 0, 0.5f};
    const std::vector<DrawVertex> v = {At(2, 3.3f, half),     At(split, 2, half),  At(split, 29.6f, half),
                                       At(2.4f, 30, half),    At(30, 2.7f, half),  At(29.5f, 30.2f, half)};
    // The first two triangles are the left quad and the last two the right one. They share
    // vertices 1 and 2, so the common edge has identical end points on both sides.
    const std::vector<int> indices = {0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2};
    canvas.rasterizer.DrawTriangles(v, indices, nullptr);
    // The loop keeps clear of the slanted outer edges. Half of 255 rounds to 128; a pixel covered
    // twice would come out near 191, and one left out would be 0.
    for (int y = 5; y < 28; ++y)
      for (int x = 4; x < 28; ++x) ASSERT_EQ(canvas.At(x, y), (Rgba8{128, 0, 0, 255})) << x << ", " << y;
  }
}

TEST(SoftwareRasterizer, DrawsTheSameColoursInEveryChannelOrder) {
  // A window's framebuffer keeps its channels in its own order (often blue first, no alpha).
  auto paint = [](PixelLayout layout) {
    Canvas canvas(layout);
    canvas.rasterizer.Clear({0.1f, 0.2f, 0.3f, 1});
    const std::vector<DrawVertex> shaded = {At(1, 1, {1, 0.5f, 0, 1}), At(30, 4, {0, 0.3f, 1, 0.2f}),
                                            At(8, 28, {0.2f, 1, 0.4f, 0.7f})};
    // With no indices given, the three vertices are taken in order as one triangle.
    canvas.rasterizer.DrawTriangles(shaded, {}, nullptr);
    // Colours are unpacked before they are compared, since the packed words differ between
    // layouts.
    std::vector<Rgba8> out;
    for (int y = 0; y < canvas.size; ++y)
      for (int x = 0; x < canvas.size; ++x) out.push_back(canvas.At(x, y));
    return out;
  };
  const std::vector<Rgba8> rgba = paint(PixelLayout{});
  // The four numbers are the bit positions of red, green, blue and alpha in the packed pixel.
  EXPECT_EQ(paint(PixelLayout{16, 8, 0, 24}), rgba) << "BGRA";
  EXPECT_EQ(paint(PixelLayout{24, 16, 8, 0}), rgba) << "ABGR";
  // Pixel (10, 10) is inside the triangle and pixel 0 is background. Without this check the
  // layouts could agree on canvases where nothing was drawn.
  EXPECT_NE(rgba[static_cast<std::size_t>(10 * 32 + 10)], rgba[0]) << "the triangle was drawn";
}

TEST(SoftwareRasterizer, UnscaledTexturesLandTexelForTexelAndScaledOnesDoNotBleedClearColour) {
  RgbaImage picture(4, 4);
  // Red follows the column and green the row, so a shifted, flipped or swapped texel shows up as a
  // wrong colour.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      picture.Set(x, y, {static_cast<std::uint8_t>(60 * x), static_cast<std::uint8_t>(60 * y), 200, 255});
  // Clear but white, so the corner would stand out if its colour were drawn regardless of its
  // alpha.
  picture.Set(3, 3, {255, 255, 255, 0});
  const TexelImage texels(picture, PixelLayout{});
  {
    Canvas canvas(PixelLayout{});
    canvas.rasterizer.Clear({0, 0, 0, 1});
    // The quad is 4 by 4 pixels for a 4 by 4 picture and starts on whole pixels. The centre of
    // column 5 is at 5.5, which gives u = 0.5 / 4 = 0.125, exactly the centre of texel 0, so
    // filtering mixes nothing in.
    const std::vector<DrawVertex> quad = {At(5, 7, kWhite, {0, 0}), At(9, 7, kWhite, {1, 0}), At(9, 11, kWhite, {1, 1}),
                                          At(5, 11, kWhite, {0, 1})};
    canvas.rasterizer.DrawTriangles(quad, std::vector<int>{0, 1, 2, 0, 2, 3}, &texels);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        // Where the texel is clear, the black background has to remain.
        const Rgba8 expected = x == 3 && y == 3 ? Rgba8{0, 0, 0, 255} : picture.At(x, y);
        EXPECT_EQ(canvas.At(5 + x, 7 + y), expected) << x << ", " << y;
      }
  }
  {
    // A fully opaque picture drawn texel for texel is copied, also where it runs off the target
    // and inside a clip.
    RgbaImage solid = picture;
    // Replaces the one clear texel, which makes the whole picture opaque.
    solid.Set(3, 3, {10, 20, 30, 255});
    const TexelImage opaque(solid, PixelLayout{});
    ASSERT_TRUE(opaque.opaque());
    ASSERT_FALSE(texels.opaque());
    Canvas canvas(PixelLayout{});
    canvas.rasterizer.Clear({0, 0, 0, 1});
    // With left at -2 the quad covers columns -2 to 1, so the target shows texel columns 2 and 3
    // at x = 0 and 1. With left at 12 it covers 12 to 15, and the clip keeps x = 13 and 14, which
    // show texel columns 1 and 2.
    for (const float left : {-2.0f, 12.0f}) {
      const std::vector<DrawVertex> quad = {At(left, 7, kWhite, {0, 0}), At(left + 4, 7, kWhite, {1, 0}),
                                            At(left + 4, 11, kWhite, {1, 1}), At(left, 11, kWhite, {0, 1})};
      // The first quad is cut by the target's own edge, with no clip set; the second one by a clip
      // 2 pixels wide.
      canvas.rasterizer.SetClip(left < 0 ? std::nullopt : std::optional<ScreenRect>(ScreenRect{13, 0, 2, 32}));
      canvas.rasterizer.DrawTriangles(quad, std::vector<int>{0, 1, 2, 0, 2, 3}, &opaque);
    }
    for (int y = 0; y < 4; ++y) {
      EXPECT_EQ(canvas.At(0, 7 + y), solid.At(2, y)) << y;
      EXPECT_EQ(canvas.At(1, 7 + y), solid.At(3, y)) << y;
      EXPECT_EQ(canvas.At(12, 7 + y), (Rgba8{0, 0, 0, 255})) << "clipped, " << y;
      EXPECT_EQ(canvas.At(13, 7 + y), solid.At(1, y)) << y;
      EXPECT_EQ(canvas.At(14, 7 + y), solid.At(2, y)) << y;
      EXPECT_EQ(canvas.At(15, 7 + y), (Rgba8{0, 0, 0, 255})) << "clipped, " << y;
    }
  }
  {
    // Opaque red beside clear green, stretched over white: with the colour of clear texels
    // filtered in, the blend would turn green; it must fade from red to white only.
    RgbaImage pair(2, 1);
    pair.Set(0, 0, {255, 0, 0, 255});
    pair.Set(1, 0, {0, 255, 0, 0});
    const TexelImage stretched(pair, PixelLayout{});
    Canvas canvas(PixelLayout{});
    canvas.rasterizer.Clear(kWhite);
    const std::vector<DrawVertex> quad = {At(0, 0, kWhite, {0, 0}), At(32, 0, kWhite, {1, 0}), At(32, 32, kWhite, {1, 1}),
                                          At(0, 32, kWhite, {0, 1})};
    canvas.rasterizer.DrawTriangles(quad, std::vector<int>{0, 1, 2, 0, 2, 3}, &stretched);
    // Two texels over 32 pixels have their centres at x = 8 and x = 24. Columns 2 and 30 are
    // outside that span, so each shows a single texel: solid red on the left, untouched white on
    // the right.
    EXPECT_EQ(canvas.At(2, 16), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(canvas.At(30, 16), (Rgba8{255, 255, 255, 255}));
    // From red to white, red stays at 255 while green and blue rise together. Green ahead of blue
    // would be the colour of the clear texel leaking in; a difference of 1 is allowed for
    // rounding.
    for (int x = 0; x < 32; ++x) {
      const Rgba8 p = canvas.At(x, 16);
      EXPECT_LE(std::abs(p.g - p.b), 1) << "no green at " << x;
      EXPECT_EQ(p.r, 255) << x;
    }
  }
}

TEST(SoftwarePainting, TranslucentShapesHaveNoSeamsInside) {
  // Through the painter: a round shape (a sweep of bands), a rotated rounded box and a concave
  // outline (ear-clipped) at 40% over black. Every pixel well inside has the one blended colour.
  auto backend = SdlRenderBackend::Offscreen({64, 64});
  ASSERT_TRUE(backend);
  const Color tint{0.2f, 0.9f, 0.5f, 0.4f};
  // Over black the result is colour times alpha, rounded: 0.2 * 0.4 * 255 = 20.4 gives 20, and the
  // other two give 92 and 51. Alpha stays 255 because the background is opaque.
  const Rgba8 inside{static_cast<std::uint8_t>(std::lround(0.2f * 0.4f * 255)), static_cast<std::uint8_t>(std::lround(0.9f * 0.4f * 255)),
                     static_cast<std::uint8_t>(std::lround(0.5f * 0.4f * 255)), 255};
  struct Case {
    const char* what;
    // Plain function pointers, so the lambdas in the table cannot capture anything; the colour is
    // passed in.
    void (*draw)(Painter&, Color);
    bool (*wellInside)(float x, float y);
  };
  const Case cases[] = {
      {"circle", [](Painter& p, Color c) { p.FillCircle({32, 32}, 27, c); },
       [](float x, float y) { return std::hypot(x - 32, y - 32) < 24; }},
      {"rotated box",
       [](Painter& p, Color c) {
         p.setTransform(Affine2D::Translation({32, 32}) * Affine2D::Rotation(30));
         p.FillRoundedRect({-22, -14}, {22, 14}, 6, c);
       },
       [](float x, float y) {
         // Turns the point back into the box's own axes. The limits of 13 and 8 lie well within
         // the half sizes of 22 and 14, away from the soft edges and the rounded corners.
         const Vec2 local = Rotate(Vec2{x - 32, y - 32}, -30);
         return std::abs(local.x) < 13 && std::abs(local.y) < 8;
       }},
      {"concave", [](Painter& p, Color c) {
         // The inner corners of the star are nearly 12 pixels or more from (32, 34), so the disc
         // of radius 9 tested below stays inside the outline.
         const std::vector<Vec2> star = {{32, 2},  {39, 24}, {62, 24}, {43, 38}, {50, 61},
                                         {32, 47}, {14, 61}, {21, 38}, {2, 24},  {25, 24}};
         p.FillPolygon(star, c);
       },
       [](float x, float y) { return std::hypot(x - 32, y - 34) < 9; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    backend->BeginFrame({0, 0, 0, 1});
    Painter painter(*backend);
    c.draw(painter, tint);
    const auto image = backend->ReadPixels();
    backend->Present();
    ASSERT_TRUE(image);
    int checked = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        // The test point is the pixel's centre, hence the added half.
        if (!c.wellInside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) continue;
        ++checked;
        ASSERT_EQ(image->At(x, y), inside) << x << ", " << y;
      }
    // Guards against a region test that matches almost nothing and so passes without checking. The
    // smallest region, the star's disc, holds about 254 pixels.
    EXPECT_GT(checked, 100);
  }
}

TEST(SoftwarePainting, AFrameDrawnInBandsIsTheFrameDrawnInOneGo) {
  // The offscreen backend spreads a tall frame over its drawing threads; one rasteriser drawing
  // the same calls straight into one buffer must give the same bytes, rows at band joins included.
  const PixelSize size{120, 720};
  auto backend = SdlRenderBackend::Offscreen(size);
  ASSERT_TRUE(backend);
  RgbaImage picture(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) picture.Set(x, y, {static_cast<std::uint8_t>(30 * x), 90, static_cast<std::uint8_t>(30 * y), 200});
  const auto texture = Texture::Create(picture);
  // Both runs use this one lambda, so the painter receives the same calls each time.
  auto draw = [&](Painter& p) {
    for (int i = 0; i < 12; ++i) {
      // Centres run from 30 to about 660 and the boxes are 75 tall at steps of 57.3, so they
      // overlap one another and spread over nearly the full height of the frame, wherever the
      // bands may join.
      const float y = 30.0f + 57.3f * static_cast<float>(i);
      p.FillCircle({20 + 7.0f * static_cast<float>(i % 5), y}, 25, {0.9f, 0.3f, 0.2f + 0.05f * static_cast<float>(i), 0.6f});
      // Odd boxes are opaque and even ones translucent, so plain covering and blending are both
      // compared.
      p.FillRoundedRect({40, y - 40}, {110, y + 35}, 9, {0.2f, 0.5f, 0.9f, i % 2 ? 1.0f : 0.45f});
    }
    // The clip spans rows 100 to 500, and the turned texture inside it is taller than that, so
    // clipping and texture sampling are compared over many rows too.
    p.PushClip({10, 100, 100, 400});
    p.setTransform(Affine2D::Translation({60, 360}) * Affine2D::Rotation(17));
    p.DrawTexture(*texture, {-50, -300}, {50, 300}, {1, 1, 1, 0.8f});
    p.PopClip();
  };
  backend->BeginFrame({0.1f, 0.1f, 0.1f, 1});
  {
    Painter painter(*backend);
    draw(painter);
  }
  const auto banded = backend->ReadPixels();
  backend->Present();
  ASSERT_TRUE(banded);

  // The same draws, recorded, then rasterised by one rasteriser over the whole frame.
  struct Recorder : RenderBackend {
    PixelSize size;
    // Neither this nor texels is owned; both must outlive the recorder. They have no initial value
    // and have to be set before the first call.
    SoftwareRasterizer* out;
    const TexelImage* texels;
    PixelSize outputSize() const override { return size; }
    // Has to equal the feather of the offscreen backend. Another width would give the soft edges
    // other vertices, and the frames would no longer match.
    float featherPixels() const override { return 2; }
    void BeginFrame(Color clear) override { out->Clear(clear); }
    // Whichever texture is passed, the one prepared texel image is used. That holds because the
    // lambda draws a single texture.
    void DrawGeometry(std::span<const DrawVertex> v, std::span<const int> i, const Texture* t) override {
      out->DrawTriangles(v, i, t ? texels : nullptr);
    }
    void SetClip(std::optional<ScreenRect> clip) override { out->SetClip(clip); }
    std::optional<RgbaImage> ReadPixels() override { return std::nullopt; }
    void Present() override {}
  };
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width) * size.height);
  SoftwareRasterizer whole;
  // The fourth value is the row length in pixels; equal to the width, it means that rows follow
  // each other without a gap, as the index in the final loop expects.
  whole.SetTarget({pixels.data(), size.width, size.height, size.width, PixelLayout{}});
  const TexelImage texels(picture, PixelLayout{});
  Recorder recorder;
  recorder.size = size, recorder.out = &whole, recorder.texels = &texels;
  // Must be the same clear colour as for the banded frame above.
  recorder.BeginFrame({0.1f, 0.1f, 0.1f, 1});
  {
    Painter painter(recorder);
    draw(painter);
  }
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      ASSERT_EQ(banded->At(x, y), PixelLayout{}.Unpack(pixels[static_cast<std::size_t>(y) * size.width + x])) << x << ", " << y;
}

TEST(SoftwarePainting, AFrameDrawnWhereItChangedIsTheFrameDrawnWhole) {
  // One canvas keeps drawing frame after frame into the same pixels, drawing again only what
  // changed; a fresh canvas draws each frame whole. Every frame must match to the byte: moved,
  // turned (sampled between texels, cut by the changed part's edges), recoloured, hidden, clipped
  // and reordered pieces, soft edges, an unchanged frame and a new clear colour.
  const PixelSize size{160, 300};
  RgbaImage picture(12, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      picture.Set(x, y, {static_cast<std::uint8_t>(20 * x), 140, static_cast<std::uint8_t>(20 * y), static_cast<std::uint8_t>(x == 0 ? 0 : 180)});
  const auto texture = Texture::Create(picture);
  const TexelImage texels(picture, PixelLayout{});

  struct Frame {
    const char* name;
    Color clear;
    float circleX, turn, clipTop;
    Color plate;
    bool ribbonOnTop, ringShown;
  };
  const Color blue{0.2f, 0.4f, 0.9f, 0.7f}, green{0.3f, 0.8f, 0.4f, 0.7f};
  const Frame frames[] = {
      {"first", {0.1f, 0.1f, 0.2f, 1}, 40, 10, 200, blue, false, true},
      {"nothing changed", {0.1f, 0.1f, 0.2f, 1}, 40, 10, 200, blue, false, true},
      {"a circle moved by a fraction", {0.1f, 0.1f, 0.2f, 1}, 41.3f, 10, 200, blue, false, true},
      {"the picture turned", {0.1f, 0.1f, 0.2f, 1}, 41.3f, 13.5f, 200, blue, false, true},
      {"the plate recoloured", {0.1f, 0.1f, 0.2f, 1}, 41.3f, 13.5f, 200, green, false, true},
      {"a clip moved", {0.1f, 0.1f, 0.2f, 1}, 41.3f, 13.5f, 170, green, false, true},
      {"the ribbon moved on top", {0.1f, 0.1f, 0.2f, 1}, 41.3f, 13.5f, 170, green, true, true},
      {"the ring hidden", {0.1f, 0.1f, 0.2f, 1}, 41.3f, 13.5f, 170, green, true, false},
      {"a new clear colour", {0.3f, 0.1f, 0.1f, 1}, 41.3f, 13.5f, 170, green, true, false},
  };
  auto draw = [&](Painter& p, const Frame& f) {
    auto ribbon = [&] { p.StrokeLine({5, 150}, {155, 40}, 9, {0.9f, 0.8f, 0.1f, 0.8f}); };
    if (!f.ribbonOnTop) ribbon();
    p.FillRoundedRect({20, 60}, {130, 240}, 14, f.plate);
    for (int i = 0; i < 4; ++i) p.FillCircle({30.0f + 30 * static_cast<float>(i), 270}, 9, {0.9f, 0.2f, 0.3f, 1});
    p.FillCircle({f.circleX, 100}, 17, {0.95f, 0.6f, 0.2f, 0.9f});
    if (f.ringShown) p.StrokePolyline(std::vector<Vec2>{{90, 120}, {140, 130}, {120, 180}}, 3, {1, 1, 1, 0.6f}, true);
    p.PushClip({0, static_cast<int>(f.clipTop), 160, 80});
    p.FillCircle({110, 215}, 30, {0.5f, 0.2f, 0.8f, 0.8f});
    p.PopClip();
    p.setTransform(Affine2D::Translation({95.3f, 160.6f}) * Affine2D::Rotation(f.turn));
    p.DrawTexture(*texture, {-30, -30}, {30, 30}, kWhite);
    p.setTransform({});
    if (f.ribbonOnTop) ribbon();
  };
  // Draws straight into a canvas, which the tests can ask how much it drew.
  struct OnCanvas : RenderBackend {
    SoftwareCanvas* canvas;
    const TexelImage* texels;
    PixelSize size;
    PixelSize outputSize() const override { return size; }
    float featherPixels() const override { return 2; }
    void BeginFrame(Color) override {}
    void DrawGeometry(std::span<const DrawVertex> v, std::span<const int> i, const Texture* t) override {
      canvas->Draw(v, i, t ? texels : nullptr);
    }
    void SetClip(std::optional<ScreenRect> clip) override { canvas->SetClip(clip); }
    std::optional<RgbaImage> ReadPixels() override { return std::nullopt; }
    void Present() override {}
  };
  std::vector<std::uint32_t> kept(static_cast<std::size_t>(size.width) * size.height);
  SoftwareCanvas keeping(2);
  const std::int64_t whole = std::int64_t{size.width} * size.height;
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.name);
    keeping.Begin({kept.data(), size.width, size.height, size.width, PixelLayout{}}, f.clear);
    OnCanvas onKept;
    onKept.canvas = &keeping, onKept.texels = &texels, onKept.size = size;
    {
      Painter painter(onKept);
      draw(painter, f);
    }
    keeping.Finish();
    keeping.Release();

    std::vector<std::uint32_t> fresh(kept.size());
    SoftwareCanvas once(0);
    once.Begin({fresh.data(), size.width, size.height, size.width, PixelLayout{}}, f.clear);
    OnCanvas onFresh = onKept;
    onFresh.canvas = &once;
    {
      Painter painter(onFresh);
      draw(painter, f);
    }
    once.Finish();
    for (int y = 0; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * size.width + x;
        ASSERT_EQ(kept[i], fresh[i]) << x << ", " << y;
      }
    if (&f == &frames[1]) {
      EXPECT_EQ(keeping.lastDrawnPixels(), 0) << "an unchanged frame draws nothing";
    }
    if (&f == &frames[2]) {
      EXPECT_LT(keeping.lastDrawnPixels(), whole / 8) << "a moved circle draws around itself";
    }
  }
}
