#pragma once
// Loads each skeleton file once per engine and keeps it for every object that uses it.
#include "platform/anim/skeleton_data.h"
#include "platform/engine/engine_system.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace engine::anim {

class SkeletonLibrary : public EngineSystem {
 public:
  static SkeletonLibrary& Of(Engine& engine);
  explicit SkeletonLibrary(Engine& engine) : engine_(engine) {}

  // The skeleton in assets/anim/<name>.json, or null (with a logged error) when it is missing or bad.
  std::shared_ptr<const SkeletonData> Get(const std::string& name);

 private:
  Engine& engine_;
  std::map<std::string, std::shared_ptr<const SkeletonData>> loaded_;
};

}  // namespace engine::anim
