// Frame cost of a busy board through the SDL software backend into an offscreen surface: 30
// anti-aliased plates of 40 vertices, 120 circles (screw heads) and 50 sprites.
#include "platform/render/painter.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/texture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace engine;

namespace {

std::shared_ptr<const Texture> Disc(int size) {
  RgbaImage image(size, size);
  const float r = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      const float a = std::clamp(r - d, 0.0f, 1.0f);
      image.Set(x, y, {240, 200, 60, static_cast<std::uint8_t>(a * 255)});
    }
  return Texture::Create(std::move(image));
}

void BoardFrame(benchmark::State& state) {
  const PixelSize size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  auto backend = SdlRenderBackend::Offscreen(size);
  if (!backend) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  const float unit = size.width / 540.0f;
  std::vector<std::vector<Vec2>> plates;
  for (int p = 0; p < 30; ++p) {
    std::vector<Vec2> outline;
    const Vec2 c{(60 + (p % 5) * 105) * unit, (120 + (p / 5) * 130) * unit};
    for (int i = 0; i < 40; ++i) {
      const float t = 6.2831853f * static_cast<float>(i) / 40;
      const float r = (50 + 8 * std::sin(3 * t + static_cast<float>(p))) * unit;
      outline.push_back({c.x + r * std::cos(t), c.y + r * 0.8f * std::sin(t)});
    }
    plates.push_back(std::move(outline));
  }
  const auto sprite = Disc(static_cast<int>(48 * unit));
  volatile int sink = 0;
  for (auto _ : state) {
    backend->BeginFrame({0.1f, 0.12f, 0.2f, 1});
    Painter painter(*backend);
    for (std::size_t p = 0; p < plates.size(); ++p)
      painter.FillPolygon(plates[p], {0.4f + 0.02f * static_cast<float>(p % 10), 0.6f, 0.8f, 0.9f});
    for (int i = 0; i < 120; ++i)
      painter.FillCircle({(20 + (i % 12) * 45) * unit, (100 + (i / 12) * 80) * unit}, 14 * unit, {0.9f, 0.3f, 0.3f, 1});
    for (int i = 0; i < 50; ++i) {
      const Vec2 at{(30 + (i % 10) * 50) * unit, (700 + (i / 10) * 50) * unit};
      painter.DrawTexture(*sprite, at, at + Vec2{48 * unit, 48 * unit}, {1, 1, 1, 1});
    }
    backend->Present();
    sink = sink + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BoardFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
