#pragma once
// The popup that greets a new obstacle at the level after it unlocks: its icon and name. Closing
// it opens the obstacle's picture page (two pictures for the special screw, three for the others).
// It sits on the popup's object next to its AnimationPopup, which opens and closes it.
#include <functional>
#include <optional>
#include <string>

#include "game/state/config_new_feature.h"
#include "game/state/config_tutorial_feature.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace boltbox {

class PopupTutorialFeature;

class PopupNewFeature : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> textName;  // the obstacle's title, from its page
  engine::Ref<PopupTutorialFeature> popupTutorial_2, popupTutorial_3;
  ConfigTutorialFeature configTutorial;  // the game manager's, taken when created
  NewFeature feature;
  std::function<std::optional<engine::Sprite>(const std::string& path)> loadSprite;

  void SetData(const NewFeature& data);
  // The popup has closed (its AnimationPopup's panel motion back has ended): the page opens.
  void OnClosed();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  const DataTutorialFeature* Page() const;
  PopupTutorialFeature* PageFor(TypeNewFeature type) const;
};

}  // namespace boltbox
