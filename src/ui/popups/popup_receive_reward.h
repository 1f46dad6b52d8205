#pragma once
// The reward popup every reward flow shares: it shows what was just granted, one cell per reward
// in the order given, and plays the reward sound each time it opens. It grants nothing itself:
// the caller has granted before it calls ShowReward. It sits on the popup's object next to its
// AnimationPopup (scale motion), which opens and closes it.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "ui/popups/data_reward.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace boltbox {

class CellReward;

class PopupReceiveReward : public engine::Component {
 public:
  static constexpr float kPanelWidth = 750;
  static constexpr float kPanelHeightFew = 570;   // up to three rewards: one row
  static constexpr float kPanelHeightMany = 775;  // four or more: two rows
  static constexpr int kMostInOneRow = 3;
  static constexpr const char* kCellName = "Reward";  // the shown cells: "Reward1", "Reward2"...

  engine::Ref<engine::ui::RectTransform> content;  // the panel
  engine::Ref<engine::GameObject> holderCell;      // receives the cells
  std::vector<engine::Ref<CellReward>> listCell;   // one hidden template per reward type used
  std::vector<engine::Ref<engine::GameObject>> cellCreated;

  // Opens the popup (activating a hidden one) and shows one cell per reward, in list order; a
  // reward with no template of its type is left out (logged). Cells of an earlier showing go.
  void ShowReward(const std::vector<DataReward>& rewards);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  CellReward* TemplateFor(RewardType type) const;
  void ClearCells();
};

}  // namespace boltbox
