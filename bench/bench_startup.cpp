// What the game pays before its first frame: synthesizing the sound clips the clip holder is filled
// with, and the first drawn frame of a fresh backend (texture uploads, first glyphs of the font).
// Wall times: the list is made on several threads, and finding the font runs a program.
#include "game/audio/const_name_sound.h"
#include "game/audio/sound_synth.h"
#include "platform/engine/engine.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/shape_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string_view>

namespace {

void SynthesizeAllSounds(benchmark::State& state) {
  std::size_t samples = 0;
  for (auto _ : state) {
    samples = 0;
    for (const auto& clip : boltbox::SynthesizeSoundList()) samples += clip->samples.size();
  }
  if (samples == 0) state.SkipWithError("no sound was synthesized");
  state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(SynthesizeAllSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same clips one after another on one thread: the work the list spreads over the cores.
void SynthesizeEachSoundInTurn(benchmark::State& state) {
  std::size_t samples = 0;
  for (auto _ : state) {
    samples = 0;
    for (std::string_view name : boltbox::ConstNameSound::all) samples += boltbox::SynthesizeSound(name).samples.size();
  }
  if (samples == 0) state.SkipWithError("no sound was synthesized");
  state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(SynthesizeEachSoundInTurn)->Unit(benchmark::kMillisecond);

// A new engine and backend each time: the title text's glyphs are rendered and uploaded afresh.
void FirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    engine::Engine engine;
    engine::RenderSystem::Of(engine).setBackend(engine::SdlRenderBackend::Offscreen({540, 960}));
    for (int i = 0; i < 20; ++i) {
      auto* shape = engine.CreateObject("shape")->AddComponent<engine::ShapeRenderer>();
      shape->setShape(engine::RoundedRectShape{{120, 80}, 16});
      shape->setColor({0.4f, 0.7f, 0.6f, 1});
    }
    engine::GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* rect = engine.CreateObject("Title", &canvas->transform())->AddComponent<engine::ui::RectTransform>();
    rect->setSizeDelta({900, 170});
    auto* title = rect->gameObject().AddComponent<engine::ui::Text>();
    title->setText("boltbox");
    title->setFontSize(130);
    engine.Step(1.0 / 60);
  }
}
BENCHMARK(FirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
