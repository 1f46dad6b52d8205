#pragma once
// One cell of the lucky-spin wheel: its prize as coins ("+20" and the coin picture) or as a
// power-up ("x1" and the power-up's picture), the other group hidden.
#include <functional>
#include <optional>
#include <string>

#include "game/state/config_spin.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace boltbox {

class CellLuckSpin : public engine::Component {
 public:
  static constexpr float kPowerUpIconScale = 0.85f;

  engine::Ref<engine::ui::Text> textCoinTotal, textPowerUp;  // their parents are the coin and power-up groups
  engine::Ref<engine::ui::Image> imageCoin, imagePowerUp;
  engine::Ref<engine::GameObject> objCoin, objPowerUp;
  // A prize's picture from its icon path.
  std::function<std::optional<engine::Sprite>(const std::string& path)> loadSprite;

  void UpdateDataView(const CellSpin& cell);
};

}  // namespace boltbox
