#pragma once
// Showing and hiding the scene objects a HUD component was given; a field left empty is skipped.
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace boltbox {

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// A component's whole object.
template <class C>
void SetShown(const engine::Ref<C>& component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}

}  // namespace boltbox
