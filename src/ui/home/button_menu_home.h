#pragma once
// One tab of the home screen's tab bar: its icon grows a little and takes its bright picture when
// the tab is selected, and goes back to its resting size and muted picture when another one is.
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"

namespace engine {
class Transform;
}

namespace boltbox {

class ButtonMenuHome : public engine::Component {
 public:
  static constexpr float kSelectDelaySeconds = 0.15f;
  static constexpr float kGrowSeconds = 0.15f;
  static constexpr float kSelectedScale = 1.2f;

  engine::Ref<engine::GameObject> icon;  // carries the icon's Image
  std::optional<engine::Sprite> spriteDf, spriteAf;  // not selected, selected
  float scaleDefault = 1;

  void UpdateUI(bool statusSelect);

 protected:
  void Awake() override;
};

}  // namespace boltbox
