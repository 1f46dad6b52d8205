/*
 * Runs a wave of growing and shrinking over the listed pictures, and hands a tap on buy to the
 * store. The wave is made of named delayed calls: one chain walks along the pictures while another
 * timer starts the next pass, and both are cancelled when the kit is disabled. The reward popup
 * opens only from the store's callback.
 */
#include "ui/popups/recovery_kit.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/image.h"
#include "services/shop/shop_grant.h"
#include "services/shop/shop_store.h"
#include "ui/popups/popup_receive_reward.h"

namespace boltbox {
namespace {

using engine::tween::Ease;

void ScaleTo(engine::GameObject& picture, float scale, float seconds, Ease ease) {
  engine::tween::Scale(picture.transform(), engine::Vec3{scale, scale, 1}, seconds).SetEase(ease);
}

std::optional<engine::Sprite> SpriteOf(const engine::Ref<engine::ui::Image>& image) {
  if (!image || !image->sprite()) return std::nullopt;
  return *image->sprite();
}

}  // namespace

void RecoveryKit::OnEnable() {
  Invoke("HighlightCycle", kFirstPassDelay, [this] { HighlightCycle(); });
}

void RecoveryKit::OnDisable() { CancelInvoke(); }

void RecoveryKit::HighlightCycle() {
  HighlightStep(0);
  Invoke("HighlightCycle", engine().random().Range(kShortestPause, kLongestPause), [this] { HighlightCycle(); });
}

// Each step grows its picture while the one before shrinks back; the call past the end shrinks the
// last one and ends the chain. With three pictures that call comes after 3 * 0.225 = 0.675 s, well
// within the shortest pause of 2.5 s, so passes do not overlap. A list of twelve or more could
// still be stepping when the next pass starts. An empty entry is skipped but still takes its step.
void RecoveryKit::HighlightStep(std::size_t index) {
  if (index >= listRw.size()) {
    if (!listRw.empty() && listRw.back()) ScaleTo(*listRw.back(), 1, kShrinkSeconds, Ease::OutSine);
    return;
  }
  if (listRw[index]) ScaleTo(*listRw[index], kHighlightScale, kGrowSeconds, Ease::OutSine);
  if (index > 0 && listRw[index - 1]) ScaleTo(*listRw[index - 1], 1, kShrinkSeconds, Ease::InSine);
  Invoke("HighlightStep", kStepSeconds, [this, index] { HighlightStep(index + 1); });
}

void RecoveryKit::OnTapBuy() {
  if (!ShopStore::instance) {
    engine::LogWarning("Recovery kit: no store, nothing bought");
    return;
  }
  // The callback holds a Ref and tests it, since the kit may be gone when the store answers. The
  // reward list it receives is not used: the amounts shown are fixed here, so a change to the
  // pack's contents has to be made here too.
  ShopStore::instance->Buy(indexProduct, [self = engine::Ref<RecoveryKit>(this)](const std::vector<ShopReward>&) {
    if (!self || !self->popupReceiveReward) return;
    self->popupReceiveReward->ShowReward({{.type = RewardType::coin, .amount = kRecoveryKitCoins},
                                          {.type = RewardType::powerup, .icon = SpriteOf(self->iconHammer), .amount = 1},
                                          {.type = RewardType::powerup, .icon = SpriteOf(self->iconToolBox), .amount = 1}});
  });
}

}  // namespace boltbox
