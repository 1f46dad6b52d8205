// Cost of one preference write and one read on a real store file (every write is a committed,
// synced transaction), with a store in memory as the floor that SQLite itself costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/store/preference_store.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using testsupport::TempFolder;

void SetIntLoop(benchmark::State& state, engine::PreferenceStore& store) {
  int value = 0;
  for (auto _ : state) {
    if (!store.SetInt("coins", ++value)) {
      state.SkipWithError("write failed");
      break;
    }
  }
}

void BM_FileSetInt(benchmark::State& state) {
  const TempFolder folder;
  const auto store = engine::PreferenceStore::OpenFile(folder.Path() / "prefs.db");
  SetIntLoop(state, *store);
}
BENCHMARK(BM_FileSetInt);

void BM_FileGetInt(benchmark::State& state) {
  const TempFolder folder;
  const auto store = engine::PreferenceStore::OpenFile(folder.Path() / "prefs.db");
  store->SetInt("coins", 42);
  volatile int sink = 0;
  for (auto _ : state) sink = store->GetInt("coins");
  if (sink != 42) state.SkipWithError("read the wrong value");
}
BENCHMARK(BM_FileGetInt);

void BM_MemorySetInt(benchmark::State& state) {
  const auto store = engine::PreferenceStore::InMemory();
  SetIntLoop(state, *store);
}
BENCHMARK(BM_MemorySetInt);

}  // namespace
