// Cost of one engine frame: an empty scene, and a busy one (2,000 objects, 200 live tweens,
// 100 routines).
#include "platform/engine/engine.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"

#include <benchmark/benchmark.h>

namespace {

// Update turns its object half a degree each frame, so all 2,000 objects of the busy scene change
// their transform every frame. Tick adds work just on the instances where it is started.
class Spinner : public engine::Component {
 public:
  int ticks = 0;

  engine::Routine Tick() {
    for (;;) {
      // The wait comes before the count, so ticks stays 0 until the first wake-up, 0.1 s in.
      co_await engine::WaitForSeconds(0.1);
      ++ticks;
    }
  }

 protected:
  void Update() override { transform().setLocalRotationZ(transform().localRotationZ() + 0.5f); }
};

void BM_EmptySceneFrame(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) engine.Step(1.0 / 60);
  state.counters["frames"] = static_cast<double>(engine.time().frameCount);
}
BENCHMARK(BM_EmptySceneFrame);

void BM_BusySceneFrame(benchmark::State& state) {
  engine::Engine engine;
  // Each board fills 20 places: the parent at board * 20, then its 19 children.
  std::vector<Spinner*> spinners;
  for (int board = 0; board < 100; ++board) {
    engine::GameObject* parent = engine.CreateObject("board");
    spinners.push_back(parent->AddComponent<Spinner>());
    for (int i = 0; i < 19; ++i) {
      engine::GameObject* child = engine.CreateObject("piece", &parent->transform());
      child->transform().setLocalPosition({static_cast<float>(i), 0, 0});
      spinners.push_back(child->AddComponent<Spinner>());
    }
  }
  for (int i = 0; i < 200; ++i) {
    // Steps of 10 pick each board's parent and its tenth child; the last index is 1990 of 2000.
    engine::Transform& t = spinners[static_cast<std::size_t>(i) * 10]->transform();
    engine::tween::Move(t, engine::Vec3{3, 4, 0}, 1.5f).SetLoops(-1, engine::tween::LoopType::Yoyo);
  }
  for (int i = 0; i < 100; ++i) {
    Spinner* s = spinners[static_cast<std::size_t>(i) * 20 + 1];
    s->StartRoutine(s->Tick());
  }
  // Warm up past the first routine wake-up, and check once that the scene really is busy.
  engine.RunFrames(10, 60);
  // Ten frames last about 0.167 s, past the first wake-up and short of the second near 0.2 s, so
  // 100 routines give exactly 100 ticks.
  int ticks = 0;
  for (auto* s : spinners) ticks += s->ticks;
  if (ticks != 100 || engine::tween::TweenManager::Of(engine).activeCount() != 200) {
    state.SkipWithError("the scene is not as busy as it should be");
    return;
  }

  for (auto _ : state) engine.Step(1.0 / 60);
  state.counters["objects"] = 2000;
}
BENCHMARK(BM_BusySceneFrame);

}  // namespace
