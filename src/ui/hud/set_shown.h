#pragma once
// Showing, hiding and labelling the scene objects a screen component was given; a field left empty
// is skipped.
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

#include <string>

namespace boltbox {

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// A component's whole object.
template <class C>
void SetShown(const engine::Ref<C>& component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}

// The object a component's object hangs under (a label's group, say); null for none.
template <class C>
engine::GameObject* ParentObject(const engine::Ref<C>& component) {
  if (!component) return nullptr;
  engine::Transform* parent = component->transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

inline void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
  if (text) text->setText(std::move(value));
}

}  // namespace boltbox
