/*
 * Maps exact platform names to the enum, and finds the engine's DevicePlatform or adds it on first
 * use, so callers share one setting.
 */
#include "platform/engine/device_platform.h"

#include "platform/engine/engine.h"

namespace engine {

std::optional<RuntimePlatform> RuntimePlatformNamed(std::string_view name) {
  if (name == "desktop") return RuntimePlatform::Desktop;
  if (name == "android") return RuntimePlatform::Android;
  return std::nullopt;
}

DevicePlatform& DevicePlatform::Of(Engine& engine) {
  if (auto* platform = engine.FindSystem<DevicePlatform>()) return *platform;
  return engine.AddSystem<DevicePlatform>();
}

}  // namespace engine
