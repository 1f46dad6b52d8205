/*
 * Resets the local position every frame and copies the followed object's local rotation.
 */
#include "game/board/end_tip.h"

#include "platform/engine/game_object.h"

namespace boltbox {

void EndTip::Update() {
  if (!tipFollow) return;
  transform().setLocalPosition({});
  transform().setLocalRotationZ(tipFollow->transform().localRotationZ());
}

}  // namespace boltbox
