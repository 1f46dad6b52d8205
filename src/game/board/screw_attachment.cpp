/*
 * Finds an obstacle's piece by name, taking the first match among direct children or null, and
 * hangs it on a screw.
 */
#include "game/board/screw_attachment.h"

#include "game/board/screw.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace boltbox {

engine::GameObject* FindChildNamed(engine::GameObject& parent, std::string_view name) {
  for (const auto& child : parent.children())
    if (child->name() == name) return child.get();
  return nullptr;
}

void AttachToScrew(engine::GameObject* piece, Screw* screw) {
  if (!piece || !screw) return;
  piece->transform().SetParent(&screw->transform());
  // Set after the parent, so the piece ends exactly on the screw.
  piece->transform().setPosition(screw->transform().position());
}

}  // namespace boltbox
