#include "app/headless_demo.h"

#include "platform/engine/engine.h"
#include "platform/store/preference_store.h"

#include <iostream>

namespace boltbox {

int RunHeadlessDemo(const std::filesystem::path& dataFolder, double seconds) {
  engine::Engine engine;
  engine.setPrefs(engine::PreferenceStore::OpenFile(engine::PreferenceFile(dataFolder)));
  const int runs = engine.prefs().GetInt("demoRuns", 0) + 1;
  engine.prefs().SetInt("demoRuns", runs);
  engine.RunSeconds(seconds);
  std::cout << "boltbox headless demo: run " << runs << ", " << engine.time().frameCount << " frames\n";
  return 0;
}

}  // namespace boltbox
