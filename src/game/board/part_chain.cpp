/*
 * Marks the part as broken at once, while its pushed links stay active for three more seconds
 * before the part is hidden.
 */
#include "game/board/part_chain.h"

#include "game/audio/const_name_sound.h"
#include "game/audio/sound_controller.h"
#include "game/board/obstacle_sorting.h"
#include "game/board/part_ice.h"
#include "platform/engine/game_object.h"

namespace boltbox {

void PartChain::Broken() {
  isBroken = true;
  for (const auto& link : chains)
    if (link) PushRandomly(*link, kPushScale);
  if (auto* sound = SoundController::instance) sound->PlaySound(ConstNameSound::chain_break);
  Invoke("hide", kHideDelay, [this] { gameObject().SetActive(false); });
}

void PartChain::SetSortingLayer(int layer, int order) {
  // With an order of 10 the first link draws at 12 and the others at 11.
  for (std::size_t i = 0; i < chains.size(); ++i)
    if (chains[i]) SortRenderers(*chains[i], layer, order + (i == 0 ? 2 : 1));
}

}  // namespace boltbox
