/*
 * Measures the canvas in device pixels and passes the game's notices to hooks on the page's Module
 * object.
 */
#include "app/web/page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace boltbox::page {

CanvasSize Canvas() {
  double width = 0, height = 0;
  emscripten_get_element_css_size("#canvas", &width, &height);
  const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
  // Rounds to the nearest pixel, at least 1: 333 CSS pixels at ratio 1.5 give 500, and an unsized
  // canvas gives 1.
  const auto pixels = [ratio](double css) { return std::max(1, static_cast<int>(std::lround(css * ratio))); };
  return {{pixels(width), pixels(height)}, static_cast<float>(ratio)};
}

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
