/*
 * Holds the object tree and answers component queries on it. Each object owns its children and
 * components through unique_ptr, while parent and scene links are plain pointers that own nothing.
 * Adding a component builds it, hands it to AttachComponent for registration and first callbacks,
 * and returns a plain pointer. Lookups test components with dynamic_cast, so T may be a base class
 * or interface as well as the concrete type.
 */
#pragma once
// A node of the object tree: name, tag, physics layer, active flag, transform, children, components.
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Declared only, so the class can name them; component.h is included after the class because the
// template bodies below need the full Component type.
class Component;
class Engine;
class Scene;

class GameObject final : public Object {
 public:
  // Creates an object in the active scene, or under parent when one is given.
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  Engine& engine() const { return engine_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Activation and deactivation reach the components at once: OnEnable parents first,
  // OnDisable children first.
  void SetActive(bool active);

  // The scene whose tree holds this object (the persistent scene for survivors).
  Scene* scene() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Searches this object and its descendants, depth first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Searches this object and its ancestors, nearest first.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

 private:
  // These classes reach the private tree links directly, so a change to parent_, children_ or
  // scene_ has to be checked against them too.
  friend class Engine;
  friend class Transform;
  friend class Scene;

  void AttachComponent(std::unique_ptr<Component> component);
  // The list that owns this object: the parent's children, or the scene's roots when there is no
  // parent.
  std::vector<std::unique_ptr<GameObject>>& siblings();
  void PropagateActivation(bool becameActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  Engine& engine_;
  Transform transform_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  // This object's own flag; an inactive ancestor still makes activeInHierarchy() false.
  bool activeSelf_ = true;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "platform/engine/component.h"

namespace engine {

// On an active object Awake, and OnEnable if the component is enabled, have already run by the
// time this returns. Values the callbacks need must therefore come through the constructor
// arguments, not be set afterwards.
template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  // Taken before the move, which leaves the unique_ptr empty.
  T* raw = component.get();
  AttachComponent(std::move(component));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

// Visits the object before its children. With firstOnly, out must start empty, since a non-empty
// out is the sign to stop.
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  // Cuts off the whole subtree. The test looks at ancestors too, so a search begun below an
  // inactive parent finds nothing unless includeInactive is set.
  if (!includeInactive && !activeInHierarchy()) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (const auto& child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

// Starts with this object itself and, unlike the searches downwards, does not skip inactive
// objects.
template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (auto* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace engine
