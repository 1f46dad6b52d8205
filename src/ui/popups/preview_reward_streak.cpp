/*
 * Fills a row of cells from one streak tier, fits the background to them and shows the result for
 * a limited time. SetData only prepares the content, while Show activates the object and so
 * triggers OnEnable, which starts the hide timer. The hide ends by deactivating the object, and
 * only then does Show work again.
 */
#include "ui/popups/preview_reward_streak.h"

#include <algorithm>

#include "game/state/config_streak.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace boltbox {

void CellPreviewStreak::SetData(const std::string& total, const std::optional<engine::Sprite>& picture) {
  gameObject().SetActive(true);
  if (textTotal) textTotal->setText(total);
  // Without a picture the cell keeps the icon it has, as the coin and heart cells rely on.
  if (icon && picture) icon->setSprite(picture);
}

void PreviewRewardStreak::SetData(const DataRewardStreak& data) {
  // Cells have fixed roles: 0 for coins, 1 for timed hearts, 2 onwards for power-ups. A tier
  // without coins leaves cell 0 hidden and does not shift the others.
  auto cell = [this](std::size_t index) -> CellPreviewStreak* { return index < cells.size() ? cells[index].get() : nullptr; };
  for (const auto& each : cells)
    if (each) each->gameObject().SetActive(false);
  valueScaleBg = 0;
  if (data.coin > 0) {
    if (CellPreviewStreak* coins = cell(0)) coins->SetData(std::to_string(data.coin), std::nullopt);
    valueScaleBg += kCellWidth;
  }
  if (data.timeInfynity > 0) {
    if (CellPreviewStreak* hearts = cell(1)) hearts->SetData(std::to_string(data.timeInfynity) + "m", std::nullopt);
    valueScaleBg += kCellWidth;
  }
  for (std::size_t j = 0; j < data.powerUp.size(); ++j) {
    const PowerUpSignIn& powerUp = data.powerUp[j];
    if (CellPreviewStreak* slot = cell(2 + j))
      slot->SetData("x" + std::to_string(powerUp.amount), loadSprite ? loadSprite(powerUp.icon) : std::nullopt);
    else
      engine::LogWarning("Win-streak preview: no cell for power-up " + std::to_string(j + 1) + "; it is not shown");
    valueScaleBg += kCellWidth;
  }
  // Three rewards ask for 3 × kCellWidth, but never more than kWidestCells; the margin is added
  // after the cap.
  valueScaleBg = std::min(valueScaleBg, kWidestCells);
  if (bgView) bgView->setSizeDelta({static_cast<float>(valueScaleBg + kBackgroundMargin), bgView->sizeDelta().y});
}

void PreviewRewardStreak::Show() {
  // A call while the preview is visible changes nothing, so it neither replays the growth nor
  // extends the timer.
  if (gameObject().activeSelf()) return;
  transform().setLocalScale({0, 0, 1});
  gameObject().SetActive(true);
  engine::tween::Scale(transform(), engine::Vec3{1, 1, 1}, kShowSeconds).SetEase(engine::tween::Ease::OutSine);
}

void PreviewRewardStreak::OnEnable() {
  // The delay counts from activation, so it includes the time spent growing.
  Invoke("Hide", kHideAfterSeconds, [this] {
    engine::tween::Scale(transform(), engine::Vec3{0, 0, 1}, kHideSeconds)
        .SetEase(engine::tween::Ease::InSine)
        .OnComplete([self = engine::Ref<PreviewRewardStreak>(this)] {
          if (self) self->gameObject().SetActive(false);
        });
  });
}

}  // namespace boltbox
