/*
 * Searches the buttons under a root, inactive ones included, and returns the first whose game
 * object has the given name, otherwise null.
 */
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "ui/popups/views/popup_views.h"

namespace boltbox {

engine::ui::Button* FindButton(engine::Transform& root, std::string_view name) {
  for (engine::ui::Button* button : root.gameObject().GetComponentsInChildren<engine::ui::Button>(true))
    if (button->gameObject().name() == name) return button;
  return nullptr;
}

}  // namespace boltbox
