#pragma once
// One power-up button of the gameplay screen (Hole, Hammer, ToolBox): locked until its level, then
// showing how many the player holds, or a plus badge when none. The Hammer's button shrinks away
// while the Hammer is armed and an instruction strip takes its place.
//
// The component sits on the button's object, next to its Button; the gameplay controller hooks the
// tap and calls the methods below.
#include <optional>
#include <vector>

#include "game/state/type_power_up.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace boltbox {

class BtPowerUp : public engine::Component {
 public:
  static constexpr engine::Vec2 kStripArmedSize{550, 100};
  static constexpr engine::Vec2 kStripRestSize{215, 100};
  static constexpr float kHammerArmedAngle = 25;

  TypePowerUp typePowerUp = TypePowerUp::Hole;
  engine::Ref<engine::ui::Image> bg;
  engine::Ref<engine::GameObject> objLock, objUnlock;
  engine::Ref<engine::ui::Text> textLevelUnlock;  // "Level N", on the locked face
  engine::Ref<engine::GameObject> addParent;      // plus badge: none held
  engine::Ref<engine::GameObject> amountParent;   // count badge
  engine::Ref<engine::ui::Text> textAmount;
  std::optional<engine::Sprite> spriteBgOn, spriteBgOff;
  // The Hammer's instruction strip. posHammerLeft marks, in the icon's parent, where the icon
  // goes while armed (its anchored x); it rests at anchored x 0.
  engine::Ref<engine::ui::RectTransform> tutorialHammer;
  engine::Ref<engine::ui::RectTransform> posHammerLeft;
  engine::Ref<engine::ui::RectTransform> textDHammer;
  engine::Ref<engine::ui::RectTransform> iconHammmer;

  void SetupUI(int levelUnlock, int currentLevel);
  void SetStatusActive(bool status);
  void UpdateUI();
  // true: the Hammer is armed; false: it has struck (or was put down).
  void ChangeSizeWidth(bool addWidth);

 private:
  void ShowHammerStrip();
  void KillSizeTweens();

  std::vector<engine::tween::Tween> sizeTweens_;
};

}  // namespace boltbox
