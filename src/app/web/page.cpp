/*
 * Calls the page's JavaScript hooks, looking each one up on Module at the time of the call.
 */
#include "app/web/page.h"

#include <emscripten.h>

namespace boltbox::page {

void FirstFrameShown() {
  EM_ASM({
    if (Module.boltboxFirstFrame) Module.boltboxFirstFrame();
  });
}

void SaveDataFolder(double writes) {
  EM_ASM({
    if (Module.boltboxSave) Module.boltboxSave($0);
  }, writes);
}

}  // namespace boltbox::page
