#pragma once
// The coin counter on the home and gameplay screens. It redraws on every change of the balance
// (UpDateCoin) and a tap opens the shop on its coin page.
//
// Build it with its object inactive, fill the fields, then activate it: the button is hooked when
// the counter is first activated.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace boltbox {

class ViewCoin : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> textCoin;
  engine::Ref<engine::ui::Button> btMe;

  void SetTextCoin();
  void OnTap();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
};

}  // namespace boltbox
