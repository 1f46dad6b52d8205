/*
 * Counts medium pulses and writes a debug line for each, in a system added to the engine on
 * demand.
 */
#include "platform/services/haptics.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {

Haptics& Haptics::Of(Engine& engine) {
  if (auto* haptics = engine.FindSystem<Haptics>()) return *haptics;
  return engine.AddSystem<Haptics>();
}

void Haptics::PlayMedium() {
  ++mediumPulses_;
  LogDebug("haptics: medium pulse");
}

}  // namespace engine
