#pragma once
// The kind of device the game runs on. The desktop build reports Desktop; a run may play a phone
// (the services.json switch "platform", tests) to exercise what the game does only there.
#include <optional>
#include <string_view>

#include "platform/engine/engine_system.h"

namespace engine {

class Engine;

enum class RuntimePlatform { Desktop, Android };
std::optional<RuntimePlatform> RuntimePlatformNamed(std::string_view name);

class DevicePlatform final : public EngineSystem {
 public:
  static DevicePlatform& Of(Engine& engine);

  RuntimePlatform platform() const { return platform_; }
  void setPlatform(RuntimePlatform platform) { platform_ = platform; }
  bool isAndroid() const { return platform_ == RuntimePlatform::Android; }

 private:
  RuntimePlatform platform_ = RuntimePlatform::Desktop;
};

}  // namespace engine
