/*
 * Turns changes to the object tree into component callbacks. Attaching a component or flipping an
 * active flag works out whether the object is active through its whole parent chain, then delivers
 * Awake, OnEnable or OnDisable. Per-component flags record what was delivered, so repeated or
 * nested changes do not deliver a callback twice. Start is not called here but queued with the
 * engine.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/engine.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::current().CreateObject(std::move(name), parent);
}

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), transform_(*this) {
  name_ = std::move(name);
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

// Climbs to the root first, because a child's own scene_ is not set.
Scene* GameObject::scene() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::siblings() {
  return parent_ ? parent_->children_ : scene()->roots_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Compares the effective state before and after: under an inactive parent the flag changes but
  // both values are false, so no callbacks run.
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  const bool isActive = activeInHierarchy();
  if (wasActive != isActive) PropagateActivation(isActive);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  engine_.Register(c);
  if (!activeInHierarchy()) return;  // Awake waits for the first activation
  c.awoken_ = true;
  c.Awake();
  // Awake may have disabled or destroyed the component, deactivated the object, or already caused
  // OnEnable, so everything is checked again.
  if (c.enabled_ && !c.enableDelivered_ && activeInHierarchy() && !c.destroyDelivered_) {
    c.enableDelivered_ = true;
    c.OnEnable();
    engine_.QueueStart(c);
  }
}

void GameObject::PropagateActivation(bool becameActive) {
  if (becameActive) {
    // Parents first. Callbacks may change the tree, so walk snapshots and re-check as we go.
    if (!activeInHierarchy()) return;
    std::vector<Component*> components;
    for (const auto& c : components_) components.push_back(c.get());
    for (Component* c : components) {
      if (!activeInHierarchy()) return;
      if (c->destroyDelivered_) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (c->enabled_ && !c->enableDelivered_ && activeInHierarchy()) {
        // Set before the call, so a nested activation from inside OnEnable does not deliver it
        // again.
        c->enableDelivered_ = true;
        c->OnEnable();
        // A component that has started before is not queued again when it is re-enabled.
        if (!c->started_) engine_.QueueStart(*c);
      }
    }
    std::vector<Ref<GameObject>> children;
    for (const auto& child : children_) children.emplace_back(child.get());
    for (const auto& child : children) {
      if (child && child->activeSelf_) child->PropagateActivation(true);
    }
  } else {
    // Children first.
    std::vector<Ref<GameObject>> children;
    for (const auto& child : children_) children.emplace_back(child.get());
    for (const auto& child : children) {
      // A child with its own flag off was already inactive, so its subtree has nothing to be told.
      if (child && child->activeSelf_) child->PropagateActivation(false);
    }
    std::vector<Component*> components;
    for (const auto& c : components_) components.push_back(c.get());
    for (Component* c : components) {
      // Routines stop even for a component that is disabled and gets no OnDisable.
      engine_.routines().StopAll(*c);
      if (c->enableDelivered_) {
        c->enableDelivered_ = false;
        c->OnDisable();
      }
    }
  }
}

}  // namespace engine
