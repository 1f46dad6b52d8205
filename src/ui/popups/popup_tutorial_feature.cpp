/*
 * Fills a tutorial page with one obstacle's title and pictures, then grows its parts from nothing
 * one by one on every activation. Awake and OnClosed both collapse the parts, so the reveal in
 * OnEnable starts from zero scale each time. SetData also stores the feature, which OnClosed reads
 * later to choose its sound.
 */
#include "ui/popups/popup_tutorial_feature.h"

#include "game/audio/const_name_sound.h"
#include "game/audio/sound_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace boltbox {

namespace tween = engine::tween;

void PopupTutorialFeature::Awake() {
  CollapseParts();
  for (const engine::Ref<engine::ui::Image>& slot : imgTutorial) {
    auto* rect = slot ? slot->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    // A slot without a rect still gets an entry, keeping indexes in step with imgTutorial.
    slotRestY_.push_back(rect ? rect->anchoredPosition().y : 0);
  }
}

void PopupTutorialFeature::OnEnable() { StartRoutine(Reveal()); }

engine::Routine PopupTutorialFeature::Reveal() {
  co_await engine::WaitForSeconds(isMode2 ? kStartDelayMode2 : kStartDelay);
  // Growth is shorter than the gap, so each part finishes before the next starts: normally at 0.2
  // s, 0.475 s, 0.75 s. An empty entry still uses up its gap.
  for (const engine::Ref<engine::Transform>& part : allPart) {
    if (part) tween::Scale(*part, 1, isMode2 ? kGrowTimeMode2 : kGrowTime).SetEase(tween::Ease::OutSine);
    co_await engine::WaitForSeconds(isMode2 ? kPartGapMode2 : kPartGap);
  }
}

void PopupTutorialFeature::SetData(const DataTutorialFeature& data) {
  feature = data;
  if (textTitle) textTitle->setText(data.title);
  if (data.spriteTutorial.size() < imgTutorial.size())
    engine::LogWarning("tutorial page \"" + data.title + "\": " + std::to_string(data.spriteTutorial.size()) +
                       " pictures for " + std::to_string(imgTutorial.size()) + " slots");
  const bool rope = data.typeFeature == TypeNewFeature::rope;
  for (std::size_t i = 0; i < imgTutorial.size(); ++i) {
    engine::ui::Image* slot = imgTutorial[i].get();
    if (!slot) continue;
    std::optional<engine::Sprite> picture;
    if (i < data.spriteTutorial.size() && loadSprite) picture = loadSprite(data.spriteTutorial[i]);
    if (picture) slot->setSprite(std::move(*picture));
    // A slot with no picture is hidden, so it can't show the previous page's; pictures beyond the
    // last slot are ignored.
    slot->gameObject().SetActive(picture.has_value());
    // From the slot's built place, so a page shown again does not climb.
    if (auto* rect = slot->gameObject().GetComponent<engine::ui::RectTransform>(); rect && i < slotRestY_.size())
      rect->setAnchoredPosition({rect->anchoredPosition().x, slotRestY_[i] + (rope ? kRopeRaise : 0)});
  }
  if (textRope) textRope->SetActive(rope);
}

void PopupTutorialFeature::Prepare(const DataTutorialFeature& data) {
  if (!prefetchSprite) return;
  for (std::size_t i = 0; i < imgTutorial.size() && i < data.spriteTutorial.size(); ++i) prefetchSprite(data.spriteTutorial[i]);
}

// Chain and ice play their own sound here; other features close silently.
void PopupTutorialFeature::OnClosed() {
  if (SoundController::instance) {
    if (feature.typeFeature == TypeNewFeature::chain) SoundController::instance->PlaySound(ConstNameSound::new_chain);
    if (feature.typeFeature == TypeNewFeature::ice) SoundController::instance->PlaySound(ConstNameSound::new_ice);
  }
  CollapseParts();
}

void PopupTutorialFeature::CollapseParts() {
  for (const engine::Ref<engine::Transform>& part : allPart) {
    if (!part) continue;
    // A growth still running would overwrite the zero scale set next.
    tween::Kill(&part->gameObject());
    part->setLocalScale({0, 0, 1});
  }
}

}  // namespace boltbox
