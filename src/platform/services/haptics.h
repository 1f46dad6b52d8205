#pragma once
// Haptic feedback. Desktops have no motor to drive: the stand-in logs each pulse and counts it, so
// tests and headless runs can check when the device would have buzzed.
#include "platform/engine/engine_system.h"

namespace engine {

class Engine;

class Haptics final : public EngineSystem {
 public:
  // The engine's haptics, added on first use.
  static Haptics& Of(Engine& engine);

  void PlayMedium();
  int mediumPulses() const { return mediumPulses_; }

 private:
  int mediumPulses_ = 0;
};

}  // namespace engine
