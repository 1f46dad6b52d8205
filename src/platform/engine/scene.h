/*
 * Holds a scene's build index and name and owns its root objects, which Transform::SetParent moves
 * in and out of the list as a friend.
 */
#pragma once
// A scene: the root objects that live and die together.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  std::size_t rootCount() const { return roots_.size(); }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;

  int buildIndex_;
  std::string name_;
  // Owns roots only; an object with a parent is owned by that parent's child list.
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
