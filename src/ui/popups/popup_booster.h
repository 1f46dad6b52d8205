#pragma once
// The popup that sells one power-up, for coins or for a rewarded advert; in its unlock form it
// gives the first one free when the power-up unlocks. It sits on the popup's object next to its
// AnimationPopup and opens and closes through it; the scene wires the buttons to the OnTap
// handlers.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/state/config_power_up.h"
#include "game/state/type_power_up.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace boltbox {

class PopupBooster : public engine::Component {
 public:
  bool isPopupUnlock = false;  // true: the free gift; false: the shop form
  engine::Ref<engine::ui::Image> imgName;  // unlock form
  std::vector<engine::Sprite> spriteNames;  // name pictures, indexed by the numeric TypePowerUp
  engine::Ref<engine::ui::Text> textName, textPrice;  // shop form
  engine::Ref<engine::ui::Text> textDescription;
  engine::Ref<engine::ui::Image> icon;
  // Turns a power-up's icon path into its picture; a path it cannot answer leaves the icon as it is.
  std::function<std::optional<engine::Sprite>(const std::string& path)> loadSprite;
  int price = 0;
  TypePowerUp typePowerUp = TypePowerUp::Hole;

  // Opens the popup showing this power-up.
  void SetUpUI(const DataPowerUp& data);
  // Too few coins opens the shop on its coin page instead, and nothing is spent.
  void OnTapBuyByCoin();
  // The power-up is granted once, and only if the advert's reward is earned.
  void OnTapBuyByVideo();
  void OnTapGetIt();

 private:
  void ActionBuy();
  void Open();
  void Close();
};

}  // namespace boltbox
