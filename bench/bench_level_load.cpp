// Reading and checking the largest fixture level (30 concave plates, 120 screws, chains and ropes):
// the stored convex pieces as shipped levels carry them, and, for comparison, the pieces computed
// from the outlines as a fixture without them needs.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "game/gameplay/level_file.h"

namespace {

std::string LargestFixture() {
  const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/fixtures/levels/large.json";
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("missing " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string WithoutPieces(const std::string& text) {
  nlohmann::json level = nlohmann::json::parse(text);
  for (auto& plate : level["plates"]) plate.erase("pieces");
  return level.dump();
}

void BM_ParseLargestLevel(benchmark::State& state) {
  const std::string text = LargestFixture();
  if (!boltbox::ParseLevel(text, "large.json", {.piecesRequired = true}).ok())
    throw std::runtime_error("large.json does not validate");
  volatile std::size_t sink = 0;
  for (auto _ : state) {
    const auto result = boltbox::ParseLevel(text, "large.json", {.piecesRequired = true});
    sink = result.document->screws.size();
  }
  (void)sink;
}
BENCHMARK(BM_ParseLargestLevel)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ParseLargestLevelComputingPieces(benchmark::State& state) {
  const std::string text = WithoutPieces(LargestFixture());
  volatile std::size_t sink = 0;
  for (auto _ : state) {
    auto result = boltbox::ParseLevel(text, "large.json");
    if (!result.document->FillMissingPieces()) throw std::runtime_error("an outline did not split");
    sink = result.document->plates.back().pieces.size();
  }
  (void)sink;
}
BENCHMARK(BM_ParseLargestLevelComputingPieces)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
