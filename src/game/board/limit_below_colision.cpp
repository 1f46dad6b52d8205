/*
 * Destroys the object of a collider that enters this trigger if it carries the panel tag, and
 * leaves other objects alone.
 */
#include "game/board/limit_below_colision.h"

#include "game/board/const_tag.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider2d.h"

namespace boltbox {

void LimitBelowColision::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& object = other.gameObject();
  if (object.CompareTag(ConstTag::Panel)) engine().Destroy(&object);
}

}  // namespace boltbox
