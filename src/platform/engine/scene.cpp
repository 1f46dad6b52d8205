/*
 * Lists a scene's roots as raw pointers in stored order; the scene keeps ownership.
 */
#include "platform/engine/scene.h"

#include "platform/engine/game_object.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

}  // namespace engine
