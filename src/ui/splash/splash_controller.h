#pragma once
// The splash scene's loading run: shrinks the listed elements on screens narrower than 9:16, fills
// the loading bar to 95 % while the screw picture travels along it, then starts the banner,
// hands the remote internet-check flag to the game manager, reserves the banner area and opens the
// gameplay scene on the install's first run or the home scene on every later one.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace boltbox {

class SplashController : public engine::Component {
 public:
  // Set by the scene before the object is activated.
  engine::Ref<engine::ui::Image> imgSlider;
  engine::Ref<engine::ui::RectTransform> screw;        // travels with the bar
  engine::Ref<engine::ui::RectTransform> posEndScrew;  // a sibling of the screw: where it stops
  std::vector<engine::Ref<engine::GameObject>> uiScale;
  float timeLoading = 3.5f;

  // The scale of the listed elements for a screen of this width over height.
  static float ScaleFor(float ratio);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Loading();
  void EndLoading();
};

}  // namespace boltbox
