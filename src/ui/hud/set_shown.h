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

inline void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
  if (text) text->setText(std::move(value));
}

}  // namespace boltbox
