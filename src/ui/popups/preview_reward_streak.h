#pragma once
// The bubble over a win-streak box that tells what the box holds: one cell for its coins, one for
// its minutes of infinite hearts and one per power-up, on a background as wide as the cells shown
// (at most three cells' width). Shown by a tap on a box still locked; it hides itself after 2 s.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace boltbox {

struct DataRewardStreak;

class CellPreviewStreak : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> textTotal;
  engine::Ref<engine::ui::Image> icon;

  // Shows the cell with its amount and, when given, its picture.
  void SetData(const std::string& total, const std::optional<engine::Sprite>& picture);
};

class PreviewRewardStreak : public engine::Component {
 public:
  static constexpr int kCellWidth = 100;
  static constexpr int kWidestCells = 300;
  static constexpr int kBackgroundMargin = 25;
  static constexpr float kShowSeconds = 0.25f;
  static constexpr float kHideAfterSeconds = 2.0f;
  static constexpr float kHideSeconds = 0.2f;

  engine::Ref<engine::ui::RectTransform> bgView;
  // Entry 0 the coins, entry 1 the infinite hearts, entries 2 onward the power-ups in order.
  std::vector<engine::Ref<CellPreviewStreak>> cells;
  int valueScaleBg = 0;
  // A power-up's picture from its icon path.
  std::function<std::optional<engine::Sprite>(const std::string& path)> loadSprite;

  void SetData(const DataRewardStreak& data);
  // Pops the bubble in, unless it already shows; it pops out again after kHideAfterSeconds.
  void Show();

 protected:
  void OnEnable() override;
};

}  // namespace boltbox
