/*
 * Fills a popup with copies of hidden template cells, one for each reward it can match. ShowReward
 * clears the old cells, opens the popup, makes the new ones under holderCell and then sizes the
 * panel. cellCreated tracks the copies so that the next showing or OnDisable can remove them.
 */
#include "ui/popups/popup_receive_reward.h"

#include <string>

#include "game/audio/const_name_sound.h"
#include "game/audio/sound_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/rect_transform.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/cell_reward.h"

namespace boltbox {

void PopupReceiveReward::ShowReward(const std::vector<DataReward>& rewards) {
  ClearCells();
  if (auto* animation = gameObject().GetComponent<AnimationPopup>())
    animation->OnShow();
  else
    gameObject().SetActive(true);
  for (const DataReward& reward : rewards) {
    CellReward* cellTemplate = TemplateFor(reward.type);
    if (!cellTemplate || !cellTemplate->makeCopy || !holderCell) {
      engine::LogError("Reward popup: no cell for a reward of type " + std::to_string(static_cast<int>(reward.type)) +
                       "; it is not shown");
      continue;
    }
    CellReward* cell = cellTemplate->makeCopy(holderCell->transform());
    engine::GameObject& object = cell->gameObject();
    // Numbered by cells made, not by place in the list, so a skipped reward leaves no gap in the
    // names.
    object.setName(std::string(kCellName) + std::to_string(cellCreated.size() + 1));
    object.transform().setLocalScale({1, 1, 1});
    // The template is hidden, so its copy has to be switched on.
    object.SetActive(true);
    cell->UpDateView(reward);
    cellCreated.emplace_back(&object);
  }
  // Counts the rewards asked for, including skipped ones: three give 570, four give 775.
  const float height = rewards.size() > static_cast<std::size_t>(kMostInOneRow) ? kPanelHeightMany : kPanelHeightFew;
  if (content) content->setSizeDelta({kPanelWidth, height});
}

void PopupReceiveReward::OnEnable() {
  if (SoundController::instance) SoundController::instance->PlaySound(ConstNameSound::reward_collect);
}

void PopupReceiveReward::OnDisable() { ClearCells(); }

CellReward* PopupReceiveReward::TemplateFor(RewardType type) const {
  for (const engine::Ref<CellReward>& cell : listCell)
    if (cell && cell->type == type) return cell.get();
  return nullptr;
}

void PopupReceiveReward::ClearCells() {
  for (engine::Ref<engine::GameObject>& cell : cellCreated) {
    if (!cell) continue;
    // Hidden first, so the old cell leaves the view whenever Destroy takes effect.
    cell->SetActive(false);
    engine().Destroy(cell.get());
  }
  cellCreated.clear();
}

}  // namespace boltbox
