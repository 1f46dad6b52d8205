// The level solver on the shipped set: one benchmark per level number picked along the curve (an
// early, a middle and a late run of ten, their peaks included), the plain search for a win and the
// full metrics pass that the set generator runs; and the whole set once, for the median per level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "level_io.h"
#include "game/solver/solver.h"

namespace {

std::filesystem::path LevelFolder() { return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets/Level"; }

boltbox::LevelDocument Load(int level) {
  const auto path = LevelFolder() / ("Level_" + std::to_string(level) + ".json");
  auto parsed = boltbox::levels::LoadLevelFile(path, true);
  if (!parsed.ok()) throw std::runtime_error("cannot load " + path.string());
  return *parsed.document;
}

void BM_SolveLevel(benchmark::State& state) {
  const auto document = Load(static_cast<int>(state.range(0)));
  boltbox::levels::SolveOptions options;
  options.metrics = state.range(1) != 0;
  volatile int sink = 0;
  for (auto _ : state) {
    const auto result = boltbox::levels::Solve(document, options);
    if (result.status != boltbox::levels::SolveStatus::winnable) throw std::runtime_error("level not won");
    sink = result.metrics.length;
  }
  (void)sink;
}
BENCHMARK(BM_SolveLevel)
    ->ArgsProduct({{10, 55, 100, 150, 199, 200}, {0, 1}})
    ->ArgNames({"level", "metrics"})
    ->Unit(benchmark::kMillisecond);

// Every shipped level solved once with metrics per iteration; reports the median level's time.
void BM_SolveWholeSet(benchmark::State& state) {
  std::vector<boltbox::LevelDocument> levels;
  for (const auto& file : boltbox::levels::LevelFiles(LevelFolder())) {
    auto parsed = boltbox::levels::LoadLevelFile(file, true);
    if (parsed.ok()) levels.push_back(*parsed.document);
  }
  if (levels.empty()) throw std::runtime_error("no shipped levels");
  std::vector<double> times(levels.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      const auto result = boltbox::levels::Solve(levels[i]);
      times[i] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (result.status != boltbox::levels::SolveStatus::winnable) throw std::runtime_error("level not won");
    }
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["slowest_ms"] = times.back();
  state.counters["levels"] = static_cast<double>(levels.size());
}
BENCHMARK(BM_SolveWholeSet)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
