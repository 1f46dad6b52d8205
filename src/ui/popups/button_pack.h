#pragma once
// One pack of the shop: a button that knows its pack index and whose label (set by the view, else
// the text of its first child) shows the store's price for it. A tap buys the pack through its shop.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace boltbox {

class PopupShop;

class ButtonPack : public engine::Component {
 public:
  engine::Ref<PopupShop> popupShop;
  int indexProduct = 0;
  engine::Ref<engine::ui::Button> btMe;
  engine::Ref<engine::ui::Text> label;

  // The label shows the price from the shop configuration; a pack that is not sold keeps its text.
  void SetUpUI();
  void OnTap();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace boltbox
