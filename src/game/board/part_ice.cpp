/*
 * Shatters an ice layer. Broken hides the intact sprite, shows each fragment and hands it to
 * PushRandomly, then schedules the layer's own object for removal.
 */
#include "game/board/part_ice.h"

#include <string>

#include "game/audio/const_name_sound.h"
#include "game/audio/sound_controller.h"
#include "game/board/obstacle_sorting.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody2d.h"

namespace boltbox {

void PushRandomly(engine::GameObject& fragment, float scale) {
  auto* body = fragment.GetComponent<engine::Rigidbody2D>();
  if (!body) return;
  // Only a dynamic body answers to forces, so the type changes before the push. With Broken's
  // scale of 50, each axis gets between -75 and 75.
  body->setBodyType(engine::RigidbodyType2D::Dynamic);
  auto& random = fragment.engine().random();
  const float a = random.Range(-PartIce::kPushRange, PartIce::kPushRange);
  const float b = random.Range(-PartIce::kPushRange, PartIce::kPushRange);
  body->AddForce({a * scale, b * scale});
}

void PartIce::Broken() {
  if (graphic) graphic->SetActive(false);
  isBroken = true;
  for (const auto& piece : piecesPart) {
    if (!piece) continue;
    piece->SetActive(true);
    PushRandomly(*piece, kPushScale);
  }
  if (auto* sound = SoundController::instance) sound->PlaySound(ConstNameSound::ice_break);
  engine().Destroy(&gameObject(), kRemoveDelay);
}

// Ice is sorted one step above the order passed in.
void PartIce::SetSortingLayer(int layer, int order) { SortRenderers(gameObject(), layer, order + 1); }

}  // namespace boltbox
