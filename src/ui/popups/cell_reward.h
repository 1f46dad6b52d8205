#pragma once
// One cell of the reward popup, showing one reward of its own type. The popup keeps one hidden
// template per type and fills a fresh copy for each reward it shows.
#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "ui/popups/data_reward.h"

namespace engine {
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace boltbox {

class CellReward : public engine::Component {
 public:
  RewardType type = RewardType::coin;  // the rewards this template shows
  engine::Ref<engine::ui::Text> textAmount;
  engine::Ref<engine::ui::Image> icon;
  // Builds a copy of this template's object under parent. The engine copies no objects, so the
  // view that built the template says how.
  std::function<CellReward*(engine::Transform& parent)> makeCopy;

  // "3h" below 10, "30m" from 10 on; empty for no time at all.
  static std::string HeartText(int amount);
  // Fills the cell by its own type: coins as the amount, power-ups as their picture and "x" and the
  // amount, hearts as a duration; the no-adverts cell shows itself as built.
  void UpDateView(const DataReward& reward);
};

}  // namespace boltbox
