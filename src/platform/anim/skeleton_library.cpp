/*
 * Finds skeletons by name, reading and parsing a file on first request and sharing the result
 * afterwards. The library is itself an engine system that Of creates on first use.
 */
#include "platform/anim/skeleton_library.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

#include <cctype>

namespace engine::anim {

namespace {

// Refusing dots and slashes keeps the path built from the name inside anim/. The cast is needed
// because isalnum is undefined for negative char values.
bool PlainName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

}  // namespace

SkeletonLibrary& SkeletonLibrary::Of(Engine& engine) {
  if (auto* library = engine.FindSystem<SkeletonLibrary>()) return *library;
  return engine.AddSystem<SkeletonLibrary>(engine);
}

std::shared_ptr<const SkeletonData> SkeletonLibrary::Get(const std::string& name) {
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
  std::shared_ptr<const SkeletonData> data;
  const std::string path = "anim/" + name + ".json";
  if (!PlainName(name)) {
    LogError("skeleton name \"" + name + "\" is not a plain name");
  } else if (auto text = engine_.ReadAsset(path)) {
    std::string error;
    data = SkeletonData::Parse(*text, path, &error);
    if (!data) LogError("skeleton " + error);
  } else {
    LogError("skeleton file " + path + " is missing");
  }
  // Failures are stored as null too, so a bad name logs its error once and is not tried again.
  loaded_[name] = data;
  return data;
}

}  // namespace engine::anim
