/*
 * Runs a one-object scene on the engine without a window and prints a JSON line for each turn of a
 * timed screw, then a summary. A run counter kept in the data folder's preferences shows whether
 * they last from one run to the next.
 */
#include "app/headless_demo.h"

#include "platform/engine/engine.h"
#include "platform/engine/main_loop.h"
#include "platform/store/data_folder.h"
#include "platform/store/preference_store.h"

#include <iostream>

namespace boltbox {

namespace {

// Stands in for the board until the window exists: a screw that unscrews on a timer.
class DemoScrew : public engine::Component {
 public:
  // The routine has no end of its own; it prints for as long as the main loop keeps running the
  // engine.
  engine::Routine Unscrew() {
    for (int turn = 1;; ++turn) {
      co_await engine::WaitForSeconds(0.275);
      std::cout << "{\"t\":" << engine().time().time << ",\"event\":\"screw_out\",\"turn\":" << turn << "}\n";
    }
  }

 protected:
  void Start() override { StartRoutine(Unscrew()); }
};

}  // namespace

int RunHeadlessDemo(const std::filesystem::path& dataFolder, double seconds) {
  engine::Engine engine;
  // The preferences must be in place before the counter is read. With no stored value it reads 0,
  // so the first run is number 1.
  engine.setPrefs(engine::PreferenceStore::OpenFile(engine::PreferenceFile(dataFolder)));
  const int runs = engine.prefs().GetInt("demoRuns", 0) + 1;
  engine.prefs().SetInt("demoRuns", runs);
  engine.RegisterScene(0, "Demo", [&](engine::Scene&) { engine.CreateObject("screw")->AddComponent<DemoScrew>(); });
  engine.LoadScene(0);
  engine::RunMainLoop(engine, {.targetFps = 60, .keepRunning = [&] { return engine.time().unscaledTime < seconds; }});
  std::cout << "boltbox headless demo: run " << runs << ", " << engine.time().frameCount << " frames, data in "
            << dataFolder.string() << "\n";
  return 0;
}

}  // namespace boltbox
