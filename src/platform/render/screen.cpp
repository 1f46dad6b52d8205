/*
 * Finds the engine's Screen, adding one on first use.
 */
#include "platform/render/screen.h"

#include "platform/engine/engine.h"

namespace engine {

Screen& Screen::Of(Engine& engine) {
  if (auto* screen = engine.FindSystem<Screen>()) return *screen;
  return engine.AddSystem<Screen>();
}

}  // namespace engine
